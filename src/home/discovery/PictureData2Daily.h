#pragma once

class PictureData;

// One slot of the daily-picks grid: a picture and the calendar day it stands for, or a placeholder that closes a
// month section's last line. The large entry and placeholders carry -1 as their day, month and year.
struct PictureData2Daily {
  PictureData* m_data = nullptr;
  bool isEmpty = false;
  int day = -1;
  int month = -1;
  int year = -1;
};
