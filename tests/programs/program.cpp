// The test build's program: the shipped program with the test-only commands.
#include "tests/programs/test_additions.h"

int main() {
    studio::app::run(studio::test_programs::test_additions());
}
