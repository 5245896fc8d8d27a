#pragma once

#include "platform/resource.h"
#include "platform/resource_table.h"

#include <string>
#include <utility>
#include <vector>

namespace studio::platform {

// A resource that writes its name to a log when it is released, marked when that happens
// while a table edit is open, so a test sees both the order of releases and the edit rule.
// The log must outlive every table that may still hold the probe.
class ProbeResource : public Resource {
  public:
    ProbeResource(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}
    ~ProbeResource() override {
        m_log.push_back(ResourceTable::edit_open() ? m_name + " during a table edit" : m_name);
    }

    const std::string& name() const { return m_name; }

  private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

} // namespace studio::platform
