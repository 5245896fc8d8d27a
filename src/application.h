#pragma once

#include "bridge/command_family.h"
#include "bridge/event_bus.h"
#include "context/local_origin_rule.h"
#include "shell/gtk/gtk_shell.h"
#include "shell/page_bridge.h"
#include "shell/page_events.h"
#include "src/application_context.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace studio::app {

class Application;

// What a build of the program adds to the program of run(): test builds register their own
// command families and hooks through it; the shipped program adds nothing.
struct ProgramAdditions {
    // Builds the application context; the compiled-in one unless replaced.
    std::function<Result<ApplicationContext>(context::AssetSet)> build_context =
        build_application_context;
    // Changes the shell's settings before the shell is made.
    std::function<void(shell::gtk::ShellSettings&)> adjust_shell;
    // Registered after the program's own families, in this order.
    std::function<std::vector<std::unique_ptr<bridge::CommandFamily>>()> families;
    // Runs once everything is built, before the loop starts.
    std::function<void(Application&)> prepare;
};

// One run of the program, its parts made in dependency order: the application context, the
// shell, the listener registry, the page events and the page bridge. Every callback a part
// hands to another captures this object's members, which live as long as the process: the
// shell's loop ends the process from inside run(), so nothing here is ever torn down.
class Application {
  public:
    // Builds every part, with what `additions` adds to the shell's settings and families; the
    // error says which part failed.
    static Result<std::unique_ptr<Application>> create(ApplicationContext context,
                                                       const ProgramAdditions& additions);

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    shell::gtk::GtkShell& shell() { return *m_shell; }

    // The shell's loop; the process ends inside.
    [[noreturn]] void run();

  private:
    explicit Application(ApplicationContext context) : m_context(std::move(context)) {}
    Status build(const ProgramAdditions& additions);
    // The page scripts' settings of the web view of `window`.
    bridge::WebviewScriptSettings script_settings(const context::WindowRecord& window) const;

    const ApplicationContext m_context;
    std::unique_ptr<context::LocalOriginRule> m_origin_rule;
    std::unique_ptr<shell::gtk::GtkShell> m_shell;
    std::unique_ptr<bridge::EventBus> m_events;
    std::unique_ptr<shell::PageEvents> m_page_events;
    std::unique_ptr<shell::PageBridge> m_bridge;
};

} // namespace studio::app
