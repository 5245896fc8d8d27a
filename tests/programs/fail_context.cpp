// A program whose application context fails to build: start-up must end there.
#include "tests/programs/test_additions.h"

int main() {
    auto additions = studio::test_programs::test_additions();
    additions.build_context =
        [](studio::context::AssetSet) -> studio::Result<studio::app::ApplicationContext> {
        return studio::Error{"injected failure while building the application context"};
    };
    studio::app::run(std::move(additions));
}
