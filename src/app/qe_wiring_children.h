// The children feature's side of the client: its hooks in the choices, the stage and the map's objects.
#pragma once

// Installs (on) or takes down (off) what the children feature answers.
void InstallChildrenServices(bool on);
