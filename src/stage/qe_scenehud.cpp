#include "stage/qe_scenehud.h"

TSceneHudLink* qe_SceneHudLink = nullptr;
