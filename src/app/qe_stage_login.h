// What the stage controller keeps for the login road: the resume record (the account of the automatic
// re-login and the server's resume value, never a password) and the fixed texts of the login flow.
#pragma once

#include <cstdint>
#include <string>

class Tqe_StageCtrl;

// The resume check of the player's activity (true when it can be resumed after a restart); absent: never.
extern bool (*qe_CanResumeHook)(Tqe_StageCtrl& stage);

// The alternate-server value that the activity message's sub-code 67 names (0: none); a drop while it is set
// (and is not the value 384679) and the alternate game was not entered yet switches to that server.
extern uint32_t qe_AlternateServerValue;
inline constexpr uint32_t kAlternateServerIgnored = 384679;

// The three markers of the login reply's name field (the server uses the same).
inline constexpr const char* kLoginMarkerFirstPassword = "#SETPWD#";
inline constexpr const char* kLoginMarkerNewCharacter = "#NEWROLE#";
inline constexpr const char* kLoginMarkerChangePassword = "#CHGPWD#";

// The login time-out.
inline constexpr uint32_t kLoginTimeoutMs = 50000;
// More send and receive errors than this end the game.
inline constexpr int32_t kMaxSocketErrors = 50;

// The 17 data files whose checksums the normal login reports, in report order (below the program folder).
inline constexpr const char* kChecksumFiles[17] = {
    "pic\\EvtMrg2.Mrg", "pic\\NpcMrg2.Mrg", "Dat\\NPc3.Dat",      "Dat\\Item3.Dat",  "Dat\\Cmpnent.Dat",
    "FightDat\\RandomTab.Dat", "rol\\beh.mrg", "rol\\Lim.mrg",   "rol\\Rol.mrg",    "rol\\Sce.mrg",
    "rol\\Tlk.mrg",     "Dat\\NPc4.Dat",    "Dat\\Item4.Dat",     "pic\\EvtMrg3.Mrg", "pic\\NpcMrg3.Mrg",
    "Dat\\Effect.dat",  "Dat\\PlugIn_MoveMap.dat"};

// A missing checksum data file is written to the warning log once per run; this forgets which were written
// (tests).
void ForgetReportedChecksumFiles();

// The checksum of a file's bytes in one of the modes 0, 1, 2 (see Tqe_StageCtrl::DataFileChecksum).
uint32_t ChecksumOfBytes(const std::string& bytes, int mode);
