#pragma once
namespace host {
class Host;
}

/// A game over: counts it for the current chapter, saves, resets the run's progress, saves again and
/// loads "count". The continue screen's countdown and its no button both end a run this way; nothing
/// happens when another scene is already on its way in this frame.
void finDePartida(host::Host& host);
