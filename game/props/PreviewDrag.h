// Where the shop's weapon preview zone tells the level props that the player is dragging the
// preview: the zone registers itself and its drag flag; the spinning props stand still while
// a live zone reports a drag. A destroyed zone counts as none, so the flag never sticks.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

class PreviewDrag {
 public:
  // `isDragging` lives in `zone` (its drag-state field) and is read only while `zone` lives.
  static void Register(bk::Behaviour* zone, const bool* isDragging);
  // A live zone is registered and its flag is set.
  static bool Active();

 private:
  static inline bk::Handle<bk::Behaviour> zone_;
  static inline const bool* flag_ = nullptr;
};
