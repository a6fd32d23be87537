#pragma once
// The developers' scene ("Diagnostics", reached only with --scene Diagnostics): the size report of a
// sample button (screen size, canvas scale factor, button size, refreshed every frame) and the UV test
// image, shown and written once as UVTexture.png in the working folder.
#include "engine/core/Scene.h"

void BuildDiagnosticsScene(eng::Scene& scene);
