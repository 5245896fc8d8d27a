// A program whose web view cannot be created: a scheme WebKit refuses ends start-up.
#include "tests/programs/test_additions.h"

int main() {
    auto additions = studio::test_programs::test_additions();
    additions.prepare = [](studio::app::Application& application) {
        application.shell().add_web_view_extensions(
            [](const studio::context::WindowRecord&, const std::string&) {
                studio::shell::WebViewExtensions extensions;
                extensions.schemes.push_back({"https", {}});
                return extensions;
            });
    };
    studio::app::run(std::move(additions));
}
