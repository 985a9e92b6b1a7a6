#include "features/trade/TDorn_Store.h"

TDorn_Store* qe_DornStore = nullptr;
TDorn_Store_Form* qe_DornStoreForm = nullptr;

void TDorn_Store::AddGoods(uint16_t itemCode, uint16_t amountWord, uint32_t price, uint8_t flag) {
  if (lastUncounted_ && !Goods.empty()) Goods.pop_back();
  if (Goods.size() >= kMaxGoods) return;
  Goods.push_back({itemCode, amountWord, flag, price});
  lastUncounted_ = price == 0;
}

TDorn_Store_Form::TDorn_Store_Form() {
  SetBounds(150, 30, 523, 458);
  Visible = 1;
  Enabled = 1;
}

void TDorn_Store_Form::UpdatePageCount() {
  const size_t n = qe_DornStore ? qe_DornStore->Goods.size() : 0;
  PageCount = n == 0 ? 1 : static_cast<int32_t>((n + 11) / 12);
}
