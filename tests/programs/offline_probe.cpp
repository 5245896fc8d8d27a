// A program whose every blank document loads the end-to-end test's probe, which reports what
// any script in the program's offline page can see and do.
#include "tests/programs/test_additions.h"

int main() {
    auto additions = studio::test_programs::test_additions();
    additions.prepare = [](studio::app::Application& application) {
        application.shell().add_web_view_extensions([](const studio::context::WindowRecord&,
                                                       const std::string&) {
            studio::shell::WebViewExtensions extensions;
            extensions.scripts.push_back(
                {"if (location.href === 'about:blank') addEventListener('DOMContentLoaded', () => "
                 "document.head.append(Object.assign(document.createElement('script'), "
                 "{src: 'https://localhost:8443/offline_probe.js'})));"});
            return extensions;
        });
    };
    studio::app::run(std::move(additions));
}
