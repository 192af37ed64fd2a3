/*
 * Hands the process arguments to tessaly::Main and returns its exit status.
 */
#include "app/Main.h"

int main(int argc, char** argv) { return tessaly::Main(argc, argv); }
