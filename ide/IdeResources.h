#pragma once
// The IDE's built-in resources: icons, pictures and the built-in keyword list.

// Makes them available; safe to call more than once.
void InitIdeResources();
