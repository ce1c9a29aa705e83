/*
 * Defines the shared state record; resetting assigns in place, so the addresses of its fields stay
 * valid.
 */
#include "IdeState.h"

TIdeState IdeState;

void ResetIdeState() { IdeState = TIdeState{}; }
