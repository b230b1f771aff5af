// The object summary (one text line per row of the "Object summary" memo) and "Optimize", which lets every empty
// stored sprite of the current object share the data record of the first empty one.
#pragma once
#include "model/SpriteModel.h"
#include <string>
#include <vector>

namespace zorp {

// The memo lines for the current object: number, corner, one "slot -> data | (x, y) | mode" row per stored sprite
// (positions relative to the object rectangle), then the totals. Emptiness is that of the data record a slot names.
std::vector<std::string> SummaryLines(const SpriteModel& model);

// True when the data record that slot s names through its dataIndex was stored empty.
bool NamesEmptyRecord(const SpriteModel& model, int s);

// Points every stored sprite of the current object whose data record is empty at the first such record in
// list order. Only dataIndex changes: no bytes move, no slot is freed.
void Optimize(SpriteModel& model);

}  // namespace zorp
