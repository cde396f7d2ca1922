// The preview zone's drag state.
#include "game/props/PreviewDrag.h"

void PreviewDrag::Register(bk::Behaviour* zone, const bool* isDragging) {
  zone_ = zone;
  flag_ = zone ? isDragging : nullptr;
}

bool PreviewDrag::Active() { return zone_.Get() && flag_ && *flag_; }
