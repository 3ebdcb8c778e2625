// The game's model files: each model-index global with its file, in load
// order. This is the one list of them: the game declares and loads its
// globals from it, and the asset generator makes its files from it.
//
// PECKLON_MODEL_LIST(X) expands X(global, "file") once per model, in order.
#pragma once

// clang-format off
#define PECKLON_MODEL_LIST(X) \
  X(gParticleSplat, "p-splat.3do") \
  X(gParticleFire, "p-fire.3do") \
  X(gParticleSplash, "p-splash.3do") \
  X(gParticleRain, "p-rain.3do") \
  X(gParticleRainStorm, "p-rainStorm.3do") \
  X(gParticleLightning, "p-lightning.3do") \
  X(gModelLightning, "z-lightning.3do") \
  X(gModelGrass, "z-grass.3do") \
  X(gModelDirt, "z-dirt.3do") \
  X(gModelSand, "z-sand.3do") \
  X(gModelSandTrack, "z-sand2.3do") \
  X(gModelWater, "z-water.3do") \
  X(gModelArcade, "z-arcade.3do") \
  X(gModelCobbles, "z-cobbles.3do") \
  X(gModelFire, "z-fire.3do") \
  X(gModelCircuit, "z-lectric.3do") \
  X(gModelGroove, "z-groove.3do") \
  X(gModelBonus, "z-bonus.3do") \
  X(gModelRoad, "z-road.3do") \
  X(gModelRoadb, "z-roadb.3do") \
  X(gModelSandcastle, "z-sandcastle.3do") \
  X(gModelFLower, "z-flower.3do") \
  X(gModelLeafs, "z-leafs.3do") \
  X(gModelLeafs2, "z-leafs2.3do") \
  X(gModelShrooms, "z-mushrooms.3do") \
  X(gModelGrain, "z-grain.3do") \
  X(gModelGold, "z-gold.3do") \
  X(gModelChute, "z-chute.3do") \
  X(gModelStar, "z-star.3do") \
  X(gModelMine, "z-mine.3do") \
  X(gModelTree1, "z-tree1.3do") \
  X(gModelPalm, "z-palm.3do") \
  X(gModelBadTree, "z-badTree.3do") \
  X(gModelRock, "z-rock.3do") \
  X(gModelBlock, "z-block.3do") \
  X(gModelDeckChair, "z-deckchair.3do") \
  X(gModelCacti1, "z-cacti1.3do") \
  X(gModelCacti2, "z-cacti2.3do") \
  X(gModelCacti3, "z-cacti3.3do") \
  X(gModelRock2, "z-rock2.3do") \
  X(gModelChest, "z-chest.3do") \
  X(gModelChestOpen, "z-chest open.3do") \
  X(gModelChestMimic, "m-mimic.3do") \
  X(gModelMimicOpen, "m-mimicopen.3do") \
  X(gModelFence, "z-fence.3do") \
  X(gModelFence2, "z-fence3.3do") \
  X(gModelFence2Open, "z-fence3Open.3do") \
  X(gModelFence3, "z-fence4.3do") \
  X(gModelGoldKey, "z-goldKey.3do") \
  X(gModelVax, "z-vax.3do") \
  X(gModelBamboo, "z-Bamboo.3do") \
  X(gModelPagoda, "z-Pagoda.3do") \
  X(gModelBlossom, "z-Blossom.3do") \
  X(gModelBambootree, "z-BambooTree.3do") \
  X(gModelPanda, "m-panda.3do") \
  X(gModelPandaJump, "m-pandaJump.3do") \
  X(gModelTortuga, "m-tortuga.3do") \
  X(gModelCarBase, "e-carBase.3do") \
  X(gModelCar, "e-carz.3do") \
  X(gModelCar2, "e-car2.3do") \
  X(gModelCar3, "e-car3.3do") \
  X(gModelCar4, "e-car4.3do") \
  X(gModelCar5, "e-car5.3do") \
  X(gModelCar6, "e-car6.3do") \
  X(gModelCar7, "e-motorbike.3do") \
  X(gModelCar8, "e-skateboard.3do") \
  X(gModelCar9, "e-car7.3do") \
  X(gModelCar10, "e-car8.3do") \
  X(gModelCar11, "e-car9.3do") \
  X(gModelCar12, "e-car10.3do") \
  X(gModelCar13, "e-car11.3do") \
  X(gModelCart1, "e-cart.3do") \
  X(gModelCart2, "e-cartcovered.3do") \
  X(gModelArrow, "z-arrow.3do") \
  X(gModelMineCart, "e-Minecart.3do") \
  X(gModelMineCartGold, "z-Minecart grain.3do") \
  X(gModelMineCartThing, "e-Mine thing.3do") \
  X(gModelMineCargo, "e-Mine cargo.3do") \
  X(gModelMineCartMan, "z-Minecart man.3do") \
  X(gModelRails, "z-rails.3do") \
  X(gModelKey, "m-Key.3do") \
  X(gModelShark, "m-Shark.3do") \
  X(gModelSharkeat, "m-Sharkeat.3do") \
  X(gModelKrab, "m-Krab.3do") \
  X(gModelRoastchicken, "m-roastchicken.3do") \
  X(gModelSnake, "m-snake.3do") \
  X(gModelchicken, "m-chklook.3do") \
  X(gModelchickenEat, "m-chckeat.3do") \
  X(gModelchickenFall, "m-chckfall.3do") \
  X(gModelchickenDead, "m-chkdead.3do") \
  X(gModelchickenLeccy, "m-chckLeccy.3do") \
  X(gModelDuck, "m-duckling.3do") \
  X(gModelpedebody, "m-pedebody.3do") \
  X(gModelpedehead, "m-pedehead.3do") \
  X(gModelArcade1, "m-Arcade4.3do") \
  X(gModelArcade2, "m-Arcade2.3do") \
  X(gModelArcade3, "m-Beast.3do") \
  X(gModelSpark, "m-star.3do") \
  X(gModelSaw, "z-saw.3do") \
  X(gModelGhost, "m-ghost.3do") \
  X(gModelSpider, "m-spider.3do") \
  X(gModelSpiderdrop, "m-spiderdrop.3do") \
  X(gModelnado, "m-nado.3do") \
  X(gModelSkull, "z-cowskull.3do") \
  X(gModelTomb, "z-tomb.3do") \
  X(gModelCross, "z-cross.3do") \
  X(gModelTC, "z-tomb cross.3do") \
  X(gModelCobweb, "z-cobweb.3do") \
  X(gModelRobot, "m-Robot.3do") \
  X(gModelRay, "m-Fire.3do") \
  X(gModelRay2, "m-Fire2.3do") \
  X(gModelEyes, "m-eyes.3do") \
  X(gModelArcadeConnect, "z-arcadeconnect.3do") \
  X(gModelEgg, "z-egg.3do") \
  X(gModelCard, "z-card.3do") \
  X(gModelBrolly, "f-sushi2.3do") \
  X(gModelLolly, "f-lolly.3do") \
  X(gModelIceCream, "f-icecream.3do") \
  X(gModelCherry, "f-cherry.3do") \
  X(gModelRings, "f-ring.3do") \
  X(gModelPresent, "f-present.3do") \
  X(gModelPill, "f-pill.3do") \
  X(gModelBlip, "f-blip.3do") \
  X(gModelCoffee, "f-coffee.3do") \
  X(gModelCoin, "f-coin.3do") \
  X(gModelShroom, "f-mushroom.3do") \
  X(gModelBucket, "f-bucket.3do") \
  X(gModelDesert, "f-desert.3do") \
  X(gModelBurger, "f-Burger.3do") \
  X(gModelchickenHead, "m-chkHead.3do") \
  X(gModelFont1, "font2.3do")
// clang-format on

// The file names alone, in load order.
#define PECKLON_MODEL_FILE(global, file) file,
// Each row expands to its file name and a comma, so the gParticleSplat row leaves "p-splat.3do" as
// element 0 and the gParticleFire row gives element 1. The comma is needed: without it the
// neighbouring string literals would join into one long name. The global's name is dropped in the
// expansion, so this array needs no declaration of the globals. An element's index is its row's
// place in the list, and a row put in the middle moves each later name up by one. The helper macro
// is undefined right after, which keeps it out of the including files.
inline constexpr const char* kModelFiles[] = {PECKLON_MODEL_LIST(PECKLON_MODEL_FILE)};
#undef PECKLON_MODEL_FILE
// Divides the array's bytes by those of one pointer, which gives the number of rows: with 8-byte
// pointers, 1048 / 8 = 131. This works only while kModelFiles is a real array, as sizeof on a
// plain pointer would give the pointer's own size. The result is kept as an int, so comparing it
// with an int index mixes no signed and unsigned values.
inline constexpr int kModelListSize = sizeof(kModelFiles) / sizeof(kModelFiles[0]);
// Stops the build when a row is added or lost, until the number here is changed with it. A row is
// easily lost: the backslashes join the list into one line, so a // comment at the end of the
// second row would swallow the rows after it and leave a count of 2. Only the count is checked.
// Two swapped rows, a repeated file name or a misspelt one still give 131 and compile, and a swap
// changes the index of both files.
static_assert(kModelListSize == 131);
