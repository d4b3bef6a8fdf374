/*
 * Writes the entry's day number and passes its picture to BindPicture, or deactivates the cell.
 */
#include "home/discovery/DailyPicItem.h"

#include <string>

void DailyPicItem::SetItem(const PictureData2Daily* info, bool bigTexture) {
  if (!info || info->isEmpty || !info->m_data) {
    sceneObject()->SetActive(false);
    return;
  }
  if (engine::Text* t = dayText.Get()) t->set_text(std::to_string(info->day));
  BindPicture(info->m_data, bigTexture);
}
