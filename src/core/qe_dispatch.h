// The receive dispatcher: one entry per message kind with the message's name and its handler. Handlers of
// later subsystems register themselves under their kind; an entry without a handler means the kind is
// ignored. A handler that raises an error or meets a short body is logged with its kind and the kind
// before it, and the next message follows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct Tqe_Session;

// Every handler gets the session (the stage controller, in the running client), the kind byte and the body
// (the bytes after the kind). Handlers that need the stage controller itself are the app's; they reach it
// through the app's one binding helper (app/qe_stage_handler.h).
using TDispatchHandler = std::function<void(Tqe_Session& session, uint8_t kind, const std::string& body)>;

struct TDispatchEntry {
  const char* Name = "";  // the message's name; empty for the ignored kinds
  TDispatchHandler Handler;
};

std::array<TDispatchEntry, 256>& DispatchTable();
// Sets the handler of a kind (the name stays the table's).
void RegisterMessageHandler(uint8_t kind, TDispatchHandler handler);
// Puts a handler of some sub-codes of a kind in front of the kind's handler: `own` gets every body and
// returns true for the sub-codes it took; the others go on to the handler registered before. A second call
// with the same tag adds nothing (the tag is compared by address: pass a string literal).
void ChainSubcodeHandler(uint8_t kind, const char* tag, bool (*own)(const std::string& body));
// Sets the handler that gets what no sub-code link of the kind took, keeping the links already in front
// of it (without links it is RegisterMessageHandler).
void RegisterBaseMessageHandler(uint8_t kind, TDispatchHandler handler);
// Kind 151 is split by its first body byte: range 0 is 1..10, range 1 is 11..30, range 2 is 31..50.
void RegisterSmsLotteryHandler(int range, TDispatchHandler handler);
// Family 185's registration table: sub-codes 12..30, 34..40 (rest after the sub-code), 31..33 and 48
// (sub-code and rest). The units that handle a sub-code fill it from their folder's registration function;
// an empty entry ignores its sub-code. Kind 185's handler (the stage controller's) reads it.
using TFamily185Handler = std::function<void(uint8_t subCode, const std::string& rest)>;
void RegisterFamily185Handler(uint8_t subCode, TFamily185Handler handler);
const TFamily185Handler* Family185Handler(uint8_t subCode);
void ClearFamily185Handlers();
// Sub-codes 31..33 and 48 (remembered teleport points and others) through their table entries.
void HandleFamily185Rest(uint8_t subCode, const std::string& rest);
const char* MessageKindName(uint8_t kind);
// The kinds that are consumed without effect.
bool IsIgnoredKind(uint8_t kind);
// Calls the handler of the kind; false when the table has none for it or the kind is ignored.
// Errors of the handler are logged here with the kind and the kind before it; they never leave.
bool DispatchMessage(Tqe_Session& session, uint8_t kind, const std::string& body);
// The kind of the message dispatched before the current one.
uint8_t PreviousDispatchedKind();
// Registers the stage controller's own handlers of the login road (login reply, password result, role
// deletion, name check, new base attributes, the entry into the game).
void RegisterLoginHandlers();
// Removes every handler (tests).
void ClearDispatchHandlers();
