#pragma once
// Creates the four forms in their order (the main window runs start-up as it
// is created) and destroys them again.

#include "Unit1.h"

// Makes the built-in icons and pictures available; CreateForms does it too.
void InitIdeResources();
void CreateForms(const TStartParams& params);
void DestroyForms();
