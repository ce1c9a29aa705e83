#pragma once
// Creates the four forms in their order (the main window runs start-up as it
// is created) and destroys them again.

#include "IdeResources.h"
#include "Unit1.h"

void CreateForms(const TStartParams& params);
void DestroyForms();
