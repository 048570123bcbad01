/*
 * Entry point: all start-up runs in RunProgram, whose result is the exit code.
 */
#include "app/ui/Startup.h"

int main(int argc, char *argv[])
{
    return zarnik::RunProgram(argc, argv);
}
