/*
 * Enters the weapon types in the type registry, each under a string equal to its class name. Where
 * a second type is given, it is a base class of the first, and the bases that belong to this group
 * are registered ahead of the types that name them.
 */
#include "game/weapons/RegisterWeaponsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/weapons/BlowZone.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/IWeaponSizeHandler.h"
#include "game/weapons/ProjectileBounce.h"
#include "game/weapons/ProjectileLauncher.h"
#include "game/weapons/ProjectilePush.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileExplosive.h"
#include "game/weapons/ProjectileShield.h"
#include "game/weapons/ShockWaveAttack.h"
#include "game/weapons/Tornado.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponAnimAttack.h"
#include "game/weapons/WeaponAttackBase.h"
#include "game/weapons/WeaponBlowAttack.h"
#include "game/weapons/WeaponCollider.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponHandler.h"
#include "game/weapons/WeaponSizeScaler.h"

void RegisterWeaponsTypes() {
  // The one entry given without a base.
  TypeRegistry::Register<WeaponDef>("WeaponDef");
  TypeRegistry::Register<Weapon, Behaviour>("Weapon");
  TypeRegistry::Register<WeaponHandler, Behaviour>("WeaponHandler");
  TypeRegistry::Register<WeaponCollider, Behaviour>("WeaponCollider");
  // Base of the two attacks below; Weapon holds its normal and fever attacks through this type and
  // calls them without knowing which kind they are.
  TypeRegistry::Register<WeaponAttackBase, Behaviour>("WeaponAttackBase");
  TypeRegistry::Register<WeaponAnimAttack, WeaponAttackBase>("WeaponAnimAttack");
  TypeRegistry::Register<WeaponBlowAttack, WeaponAttackBase>("WeaponBlowAttack");
  // Abstract, since SizeUpInternal is pure virtual. Weapon collects its size handlers by this
  // type, so a new handler has to derive from it to be told of size changes.
  TypeRegistry::Register<IWeaponSizeHandler, Behaviour>("IWeaponSizeHandler");
  TypeRegistry::Register<WeaponSizeScaler, IWeaponSizeHandler>("WeaponSizeScaler");
  TypeRegistry::Register<BlowZone, IWeaponSizeHandler>("BlowZone");
  TypeRegistry::Register<ProjectileLauncher, Behaviour>("ProjectileLauncher");
  TypeRegistry::Register<Projectile, Behaviour>("Projectile");
  TypeRegistry::Register<ProjectileShield, Behaviour>("ProjectileShield");
  TypeRegistry::Register<ProjectileExplosive, Behaviour>("ProjectileExplosive");
  TypeRegistry::Register<ProjectilePush, Behaviour>("ProjectilePush");
  TypeRegistry::Register<ProjectileBounce, Behaviour>("ProjectileBounce");
  TypeRegistry::Register<Explosion, Behaviour>("Explosion");
  TypeRegistry::Register<ShockWaveAttack, Behaviour>("ShockWaveAttack");
  TypeRegistry::Register<Tornado, Behaviour>("Tornado");
}
