/*
 * Fills a TypeRegistry with the fields of four level scripts, pairing each field's text name with
 * a pointer to the member that holds it. One exported function passes the same registry to four
 * file-local helpers, and each helper builds its entry as a single chain: the class, its BaseLevel
 * base, then the fields. No level object is made or read here, since a member pointer only tells
 * where a field sits inside an instance.
 */
#include "game/Gameplay/Levels/LevelTypes.hpp"

#include "game/Gameplay/Levels/Level6.hpp"
#include "game/Gameplay/Levels/Level7.hpp"
#include "game/Gameplay/Levels/Level8.hpp"
#include "game/Gameplay/Levels/Level9.hpp"

namespace ls::game {

namespace {

// The compiler checks the member pointer but not the text beside it. Renaming a member breaks the
// build until the pointer follows, while a mistyped string still compiles and registers the field
// under another name.
void RegisterLevel6(TypeRegistry& t) {
  t.Register<Level6>("Level6")
      .Base<BaseLevel>()
      .Field("arrMustDeActive", &Level6::arrMustDeActive)
      .Field("pump", &Level6::pump)
      .Field("wash", &Level6::wash)
      .Field("foam", &Level6::foam)
      .Field("brush", &Level6::brush)
      .Field("wash2", &Level6::wash2)
      .Field("dry", &Level6::dry)
      .Field("wash3", &Level6::wash3)
      .Field("brush2", &Level6::brush2)
      .Field("foam2", &Level6::foam2)
      .Field("wash4", &Level6::wash4)
      .Field("vacuum", &Level6::vacuum);
}

// Names such as "wash", "pump" and "brush2" also occur in Level6, but here they are bound to
// Level7's own members, so a field added to one level has to be added to the others separately.
void RegisterLevel7(TypeRegistry& t) {
  t.Register<Level7>("Level7")
      .Base<BaseLevel>()
      .Field("wash", &Level7::wash)
      .Field("brush1", &Level7::brush1)
      .Field("brush2", &Level7::brush2)
      .Field("pump", &Level7::pump)
      .Field("grinding", &Level7::grinding)
      .Field("wipe", &Level7::wipe)
      .Field("paint", &Level7::paint);
}

// The text follows the member's spelling to the letter, odd forms such as boxplaceSFX and
// typeplaceSFX included. If one side is respelled, the name used in the data changes with the
// string, not with the member.
void RegisterLevel8(TypeRegistry& t) {
  t.Register<Level8>("Level8")
      .Base<BaseLevel>()
      .Field("wash", &Level8::wash)
      .Field("grinding", &Level8::grinding)
      .Field("paint", &Level8::paint)
      .Field("foam", &Level8::foam)
      .Field("wipe", &Level8::wipe)
      .Field("lightNames", &Level8::lightNames)
      .Field("endLightNames", &Level8::endLightNames)
      .Field("barrierNames", &Level8::barrierNames)
      .Field("signalNames", &Level8::signalNames)
      .Field("endSignalNames", &Level8::endSignalNames)
      .Field("stretcherNames", &Level8::stretcherNames)
      .Field("extinguisherNames", &Level8::extinguisherNames)
      .Field("kitNames", &Level8::kitNames)
      .Field("paintNames", &Level8::paintNames)
      .Field("sirenNames", &Level8::sirenNames)
      .Field("endSirenNames", &Level8::endSirenNames)
      .Field("tireNames", &Level8::tireNames)
      .Field("barrierAnim", &Level8::barrierAnim)
      .Field("signalAnim", &Level8::signalAnim)
      .Field("stretcherAnim", &Level8::stretcherAnim)
      .Field("extinguisherAnim", &Level8::extinguisherAnim)
      .Field("kitAnim", &Level8::kitAnim)
      .Field("paintAnim", &Level8::paintAnim)
      .Field("sirenAnim", &Level8::sirenAnim)
      .Field("tireAnim", &Level8::tireAnim)
      .Field("lightPlace", &Level8::lightPlace)
      .Field("boxplaceSFX", &Level8::boxplaceSFX)
      .Field("barrierSFX", &Level8::barrierSFX)
      .Field("signalSFX", &Level8::signalSFX)
      .Field("stretcherSFX", &Level8::stretcherSFX)
      .Field("extinguisherSFX", &Level8::extinguisherSFX)
      .Field("kitSFX", &Level8::kitSFX)
      .Field("paintSFX", &Level8::paintSFX)
      .Field("sirenSFX", &Level8::sirenSFX)
      .Field("typeplaceSFX", &Level8::typeplaceSFX);
}

// A member left out of this chain still exists in the class but has no entry here, so it keeps
// whatever the class gives it unless other code sets it.
void RegisterLevel9(TypeRegistry& t) {
  t.Register<Level9>("Level9")
      .Base<BaseLevel>()
      .Field("wash1", &Level9::wash1)
      .Field("trashCollect", &Level9::trashCollect)
      .Field("airBlow", &Level9::airBlow)
      .Field("trashHolder", &Level9::trashHolder)
      .Field("leafHolder", &Level9::leafHolder)
      .Field("arrTrash", &Level9::arrTrash)
      .Field("arrLeaf", &Level9::arrLeaf)
      .Field("vacuum", &Level9::vacuum)
      .Field("foam1", &Level9::foam1)
      .Field("wipe", &Level9::wipe)
      .Field("paint", &Level9::paint)
      .Field("grinding", &Level9::grinding)
      .Field("tyrePlace", &Level9::tyrePlace)
      .Field("tireAnimStr", &Level9::tireAnimStr)
      .Field("foamAnimStr", &Level9::foamAnimStr)
      .Field("washAnimStr", &Level9::washAnimStr)
      .Field("cleanAnimStr", &Level9::cleanAnimStr)
      .Field("foam2", &Level9::foam2)
      .Field("wash2", &Level9::wash2)
      .Field("heat", &Level9::heat);
}

}  // namespace

// The four helpers don't use each other's results, so their order among themselves carries no
// meaning.
void RegisterLaterLevelTypes(TypeRegistry& t) {
  RegisterLevel6(t);
  RegisterLevel7(t);
  RegisterLevel8(t);
  RegisterLevel9(t);
}

}  // namespace ls::game
