#pragma once
class Heredable;

/// Forgets what a chapter-one run has taken and opened: keys 1 to 6, both doors, the reveal scene, the
/// entry point and the videos watched. The game over and the chapter-one restart both begin a run so.
void olvidaRecorrido(Heredable& h);
