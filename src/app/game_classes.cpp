/*
 * Passes one registry through the registration function of each game area in turn, so a caller
 * fills it with a single call.
 */
#include "app/game_classes.h"

#include "ads/register.h"
#include "enemies/register.h"
#include "level/register.h"
#include "player/register.h"
#include "state/register.h"
#include "ui/register.h"

void registerGameClasses(host::Registry& registry) {
  registerStateClasses(registry);
  registerPlayerClasses(registry);
  registerEnemyClasses(registry);
  registerLevelClasses(registry);
  registerUiClasses(registry);
  registerAdsClasses(registry);
}
