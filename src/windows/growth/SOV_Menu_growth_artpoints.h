// The martial-art point window of the growth windows: eleven manuals and pills give the character a budget
// of skill value or proficiency points; the window lists the character's martial arts, lets the player give
// each art a share of the budget (never more than the art can still take, by the limit table the server
// sends) and sends the whole distribution in one request (0x31, the item type's sub-code, then per art its
// id and points).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class Tqe_ScrollButton;

// The arts a self-castrated character (attribute37 = 1) may not practise by itself (68 ids).
bool IsSelfPracticeBarred(int artId);
// Item types 9 and 10 list only the arts of their own list; the other types list every art.
bool IsArtAllowedForItem(int itemType, int artId);

struct ArtLimitEntry {
  uint16_t LevelLimit = 0;
  uint32_t MaximumValue = 0;
  uint16_t ArtId = 0;
};

struct ArtShareEntry {
  uint16_t ArtId = 0;
  int32_t Points = 0;
};

// One item type of the window: the item's code, the title, the budget, the number dialog's character limit,
// the request's sub-code and the notice shown when the request goes out.
struct TArtPointItemType {
  uint16_t ItemCode;
  const char* Title;
  int32_t Budget;
  int EditorLimit;
  uint8_t SubCode;
  const char* UseNotice;
};
inline constexpr int kArtPointItemTypes = 11;
extern const std::array<TArtPointItemType, kArtPointItemTypes> ArtPointItemTypes;
// The item type of an item code, -1 for other codes.
int ArtPointItemType(uint16_t itemCode);

class Tsov_DrillWugon : public Tqe_Form {
 public:
  static constexpr int kEntries = 50;
  static constexpr int kRows = 9;

  Tsov_DrillWugon();
  ~Tsov_DrillWugon() override;

  uint8_t ItemType = 0;
  int32_t Budget = 0;
  std::vector<std::string> Names;
  std::vector<uint16_t> ArtIds;
  std::vector<uint16_t> Levels;
  std::vector<int32_t> Values;
  int ArtCount = 0, TopRow = 0, VisibleRows = 0, Selected = -1;
  int32_t OfferedMaximum = 0;
  std::array<ArtLimitEntry, kEntries> Limits{};
  std::array<ArtShareEntry, kEntries> Shares{};

  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_Button* ConfirmButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;

  // The item-use opener: creates and registers the window when none exists, then Open(type) and Fill.
  static void OpenForItem(int itemType);
  // Sets the budget of the type and asks the server for the limit table (0x31 0x10); types above 10 are
  // ignored.
  void Open(int itemType);
  // Lists the role's arts that the type allows and shows the window modal.
  void Fill();
  // The limit table of the server (records of u16 art id, u16 level limit, u32 maximum value; at most 50).
  void ReadLimitTable(std::span<const uint8_t> body);

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The row (list position) under the screen point, -1 when none.
  int RowAt(int x, int y) const;
  // The limit entry of the art: false when it is not in the table or its level limit is not above level.
  bool FindArtLimit(uint16_t artId, uint16_t level, const ArtLimitEntry*& entry) const;
  // The number the art at list position p may take.
  int32_t OfferFor(int p) const;
  void AmountEntered(int position, bool ok, int number);
  // The request of the shares given (empty when no art has points).
  std::string BuildRequest() const;
  void Confirm();
  void Submit(bool ok, const std::string& request);
  void Close();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void ShowModal();
};

extern Tsov_DrillWugon* qe_SovDrillWugon;
