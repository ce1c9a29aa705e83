#pragma once
// The IDE's built-in resources: icons, pictures and the built-in keyword list
// (resources/ide.qrc), and the function data the build generates
// (ide_generated.qrc in the build folder).

// Makes them available; safe to call more than once.
void InitIdeResources();
