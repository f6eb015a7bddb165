/*
 * Runs the program on its default settings and returns its result.
 */
#include "Startup.h"

int main() { return Startup::run(Startup::default_settings()); }
