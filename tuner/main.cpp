#include "Program.h"

int main(int argc, char** argv) { return tuner::ProgramMain(argc, argv); }
