// Playscript commands for the ads: the simulated networks' conditions, what the player does
// with a full-screen ad, and what is on screen.
#pragma once

namespace bk {
class Driver;
void RegisterAdCommands(Driver& driver);
// What a player does about an ad in the way, for pilots: a full-screen ad is closed as soon as
// it allows (a rewarded one once it has played out, running a frame while it plays), a revive
// offer is taken, or declined when no video can be shown. False when no ad is in the way.
bool PlayerHandlesAds(Driver& driver);
}  // namespace bk
