#include "shell/StartupSequence.h"

int main(int argc, char** argv) { return RunQarn(argc, argv); }
