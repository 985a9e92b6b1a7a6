// The martial-study feature's services in the running client: the practice window's resume record kept in
// the stage controller's saved work, the practice's share of the work-state save and of the resume after a
// reconnection, the online hours for the practice checks, and the practice window closed by a fight start.
#pragma once

void InstallMartialStudyServices();
void UninstallMartialStudyServices();
