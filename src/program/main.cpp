/*
 * Starts the program by handing control to the engine's WinMain.
 */
#include "engine/entry.h"

int main() { return WinMain(); }
