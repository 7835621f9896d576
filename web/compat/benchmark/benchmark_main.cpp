/*
 * Hands the command line to RunAll and exits with its status.
 */
#include "benchmark/benchmark.h"

int main(int argc, char** argv) {
    return benchmark::internal::RunAll(argc, argv);
}
