/*
 * Starts the program with default additions; `run` never returns.
 */
#include "src/run.h"

int main() {
    studio::app::run();
}
