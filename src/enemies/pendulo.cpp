#include "enemies/pendulo.h"

#include "enemies/partes.h"
#include "host/scene_object.h"

void pendulo::onStart() {
  cuerpo = &partes::cuerpo(object());
  cuerpo->setAngularVelocity(velocidad);
}

void pendulo::onFrame() { empuje(); }

void pendulo::empuje() {
  if (!cuerpo) throw host::MissingReference("pendulo on '" + object().name() + "' has no 2D body");
  const float z = object().rotation().z;
  const float w = cuerpo->angularVelocity();
  if (z > 0 && z > derecha && w > 0 && w < velocidad)
    cuerpo->setAngularVelocity(velocidad);
  // Only a negative velocidad can pass this test; it then pushes counter-clockwise as well.
  else if (z > 0 && z > izquierda && w > 0 && w < -velocidad)
    cuerpo->setAngularVelocity(-velocidad);
}
