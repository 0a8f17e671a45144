// STAT: the world file, the current location or the current mobile, raw.
#pragma once

namespace rk {

void StatCommand();
void StatWorld();
void StatRoom();
void StatMobile();

}  // namespace rk
