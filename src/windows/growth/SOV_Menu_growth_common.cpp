#include "windows/growth/SOV_Menu_growth_common.h"

namespace growth {

void ShowGridParts(TVor_Grid* grid) {
  grid->Visible = 1;
  grid->Enabled = 1;
  for (Tqe_TabButton* tab : grid->Tabs) {
    tab->Visible = 1;
    tab->Enabled = 1;
  }
  for (auto& column : grid->Images)
    for (TVor_GridImage* image : column) {
      image->Visible = 1;
      image->Enabled = 1;
    }
  if (grid->ScrollBar) {
    grid->ScrollBar->Visible = 1;
    grid->ScrollBar->Enabled = 1;
  }
}

}  // namespace growth
