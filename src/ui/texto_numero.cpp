/*
 * Turns a float into fixed-notation text with the fewest digits that still read back as the same
 * value.
 */
#include "ui/texto_numero.h"

#include "host/compat.h"

std::string textoNumero(float valor) {
  if (valor == 0) valor = 0;  // no "-0"
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}
