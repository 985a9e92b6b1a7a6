// The running client's war mode: the war maps' window steps of the shared map-feature object (the HUD shown
// on the war maps and at a war battle's start, dropped elsewhere) and the HUD's services.
#pragma once

void InstallWarModeWiring(bool on);
