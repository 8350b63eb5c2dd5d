/*
 * Hands the command line to ProgramMain and returns its result as the exit code.
 */
#include "Program.h"

int main(int argc, char** argv) { return chanprog::ProgramMain(argc, argv); }
