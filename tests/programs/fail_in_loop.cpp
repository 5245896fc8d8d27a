// A program that throws an exception nothing catches on the main loop once the window is up,
// through the toolkit's own frames.
#include "tests/programs/test_additions.h"

#include <stdexcept>
#include <variant>

int main() {
    auto additions = studio::test_programs::test_additions();
    additions.prepare = [](studio::app::Application& application) {
        application.shell().lifecycle().add_event_hook([](const studio::platform::RunEvent& event) {
            if (std::holds_alternative<studio::platform::ReadyEvent>(event))
                throw std::runtime_error("injected failure in the main loop");
        });
    };
    studio::app::run(std::move(additions));
}
