#include "ui/indicador_sprite.h"

#include "host/host.h"
#include "host/scene_object.h"
#include "state/heredable.h"

void IndicadorSprite::mostrar(host::Behaviour& owner, const std::vector<host::Sprite>& sprites, int pos) {
  host::UiControl* ui = owner.object().ui();
  if (!ui) {
    avisar(owner, "its object has no UI image");
    return;
  }
  if (pos < 0 || static_cast<size_t>(pos) >= sprites.size()) {
    // Content that lacks a sprite for a value must not stop the game: show nothing instead.
    ui->image.sprite = {};
    avisar(owner, "index " + std::to_string(pos) + " is outside " + campo_ + " (" + std::to_string(sprites.size()) +
                      " sprites); showing none");
    return;
  }
  ui->image.sprite = sprites[static_cast<size_t>(pos)];
}

void IndicadorSprite::mostrarYGuardar(host::Behaviour& owner, const std::vector<host::Sprite>& sprites, int valor,
                                      bool registrar) {
  if (registrar) owner.host().log().info(std::to_string(valor));
  mostrar(owner, sprites, valor);
  Heredable::heredable->Guardar();
}

void IndicadorSprite::avisar(host::Behaviour& owner, const std::string& porque) {
  // Indicators run every frame; one line is enough to find the content to fix.
  if (avisado_) return;
  avisado_ = true;
  owner.host().log().warning(owner.className() + " on '" + owner.object().name() + "': " + porque);
}
