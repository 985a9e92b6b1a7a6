// The martial-study feature: the answers of the server to the player's own martial-art actions (study,
// equipped art slot, inner power, practice, assessment of an opponent, recovery art), the practice window,
// the internal-force menu and the study window. RegisterMartialStudyFeature registers the message kinds of
// the table below and the windows' openers; the app calls it once from its registration list.
//
// A later feature adds its own kinds by its own table and registration function; it never edits this one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/qe_session.h"

class Tqe_GrBasic;

namespace martial_study {

// One server-message kind of the feature and its handler (the body after the kind byte).
struct TMessageKind {
  uint8_t Kind;
  const char* Name;
  void (*Handler)(const std::string& body);
};
// Registers every kind of a table with the dispatcher (a later registration of a kind replaces this one).
void RegisterMessageKinds(std::span<const TMessageKind> kinds);
// The feature's own kinds: 104, 110, 111, 112, 117, 143.
std::span<const TMessageKind> MessageKinds();

// Kind 104: u16 skill id, u16 level, u32 experience, u16 study points, u16 essence. The study window takes
// the answer while it is open; otherwise the role does, and the study cursor is shown.
void HandleStudyResult(const std::string& body);
// Kind 110: u8 equipped slot 0..14, u16 art id.
void HandleArtSlotSet(const std::string& body);
// Kind 111: i32 qi, i32 inner power, i32 maximum inner power, optional u16 status entry 4.
void HandleInnerPower(const std::string& body);
// Kind 112: u16 study points, u16 essence, u16 skill id, u16 level, i32 experience.
void HandleTrainingLevel(const std::string& body);
// Kind 117: u8 verdict 1..9 about the opponent the command bar assessed.
void HandleOpponentAssessment(const std::string& body);
// Kind 143: u16 essence, i32 qi, u16 spirit, i32 inner power, i32 experience and u16 level of the art in
// equipped slot 5.
void HandleRecoverResult(const std::string& body);

// The study answer as the study window and the role read it: the five numbers of kind 104, each followed
// by "@".
std::string StudyResultText(uint16_t skillId, uint16_t level, uint32_t experience, uint16_t studyPoints,
                            uint16_t essence);

}  // namespace martial_study

// The feature's one registration: the message kinds above and the windows' openers (practice, internal
// force, study) in the window registry.
void RegisterMartialStudyFeature();

// What the lower floors ask of the feature's windows; the app's implementations of the input and send
// interfaces forward here.
namespace martial_study {
bool PracticeWindowOpen();
// A practice cycle runs (its ready byte is 0).
bool PracticeWindowRunning();
// The player clicked outside the windows while the practice cursor is on: the practice stops.
void PracticeSetStop();
// The timed practice action ended: the same row is clicked again.
void PracticeContinue();
void ClosePracticeWindow();
// The practice window or one of its buttons (the clicks it keeps to itself while it is open).
bool IsPracticeWindowPart(const Tqe_GrBasic* widget);
// The practice item that opened the practice window (0 none).
uint16_t PracticeItemCode();
bool StudyWindowOpen();
// The scene's timed action ended: the cursor finishes a practice action (cursor 45, the practice window open).
void TimedActionEnded();
// Set while the study or inner-power cursor of kinds 104 and 111 shows.
inline bool StudyCursorShown = false;
// The name of the role's master NPC in the NPC table (empty without one): the master line of the
// teacher and copy study windows.
std::string MasterNpcName();
// Registers the master-data and list messages (family 185's teaching sub-codes, 184/5, 190/1).
void RegisterMasterMessages();
// The saved practice of a broken connection (saved work of kind 1) comes back: the practice window opens,
// scrolls to the remembered top, clicks the remembered row again and the role practises. Nothing when the
// record holds no practice; false then.
bool ResumeSavedPractice(const Tqe_Session::TSavedWorkState& saved);
// Map event effect 15: study with the teacher NPC of the event; true when the effect ended.
bool RunStudyEffect(const void* sourceObject);
}  // namespace martial_study

// Installs what the feature fills for the floors below (the practice rule of the modal switch, the study
// window's share of the close-button rule, the master menu's study-window test, map event effect 15);
// called once by the app after the windows floor installed its own hooks. Uninstall takes them back.
void InstallMartialStudyHooks();
void UninstallMartialStudyHooks();
