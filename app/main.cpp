/*
 * Entry point: passes argc and argv to RunQarn and returns its result.
 */
#include "shell/StartupSequence.h"

int main(int argc, char** argv) {
    return qarn::RunQarn(argc, argv);
}
