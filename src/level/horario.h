#pragma once
// The timetable that the level's staged moments and timed loaders run on: a one-shot flag, a timer fed
// by frame time, and steps that apply in every frame once the timer has reached their time.
#include <initializer_list>

namespace level {

/// One entry of a timetable: from `desde` seconds on, its step runs in every frame. It only refers to
/// the step, which lives as long as the call that lists it, so listing steps every frame costs nothing.
class Paso {
 public:
  template <class F>
  Paso(float desde, const F& paso)
      : desde(desde), paso_(&paso), corre_([](const void* p) { (*static_cast<const F*>(p))(); }) {}
  void operator()() const { corre_(paso_); }

  const float desde;

 private:
  const void* paso_;
  void (*corre_)(const void*);
};

/// Feeds the timer with this frame's time while the flag is up; false, and nothing added, otherwise.
bool avanza(bool enMarcha, float& tiempo, float frameTime);

/// Runs, in the listed order, every step whose time `tiempo` has reached.
void aplica(float tiempo, std::initializer_list<Paso> pasos);

/// The usual frame of a timetable: advance, then apply what is due.
inline void sigueHorario(bool enMarcha, float& tiempo, float frameTime, std::initializer_list<Paso> pasos) {
  if (avanza(enMarcha, tiempo, frameTime)) aplica(tiempo, pasos);
}

}  // namespace level
