#pragma once

#include "bridge/invoke_response.h"

#include <functional>
#include <string>

namespace studio::bridge {

// Carries the one answer of one request back through the transport that brought it. Every
// request gets exactly one answer; the only exception, a wrong invoke key, is marked with
// drop(). A responder destroyed without either reports the lost request, because the page's
// call would otherwise wait forever without anyone noticing.
class Responder {
  public:
    using Send = std::function<void(InvokeResponse)>;
    // Called with the command name when a request was left without an answer.
    using Unanswered = std::function<void(const std::string& cmd)>;

    Responder(std::string cmd, Send send, Unanswered unanswered = report_to_standard_error);
    Responder(Responder&& other) noexcept;
    Responder& operator=(Responder&&) = delete;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    ~Responder();

    void respond(InvokeResponse response);
    // Ends the request without any answer.
    void drop();

    static void report_to_standard_error(const std::string& cmd);

  private:
    std::string m_cmd;
    Send m_send;
    Unanswered m_unanswered;
    bool m_done = false;
};

} // namespace studio::bridge
