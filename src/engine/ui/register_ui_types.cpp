/*
 * Fills a TypeRegistry with the UI enums, value structs and components, pairing each text name
 * with an enumerator or a member pointer. Enums come first, then the types, with Graphic ahead of
 * the Image and Text that name it as their base. The names are separate strings, so renaming a C++
 * member leaves the scene file name alone, while changing a string here changes what files must
 * say.
 */
#include "engine/ui/register_ui_types.hpp"

#include "engine/core/engine.hpp"  // Handle fields need RegistryOf in this unit
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/text.hpp"

namespace ls {

void RegisterUiTypes(TypeRegistry& types) {
  // Each enumerator is listed by hand, so a new one has no name until it gets a row in its table.
  types.RegisterEnum<Image::Type>(
      "Image.Type",
      {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}});
  types.RegisterEnum<Image::FillMethod>("Image.FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                             {"Vertical", Image::FillMethod::Vertical},
                                                             {"Radial360", Image::FillMethod::Radial360}});
  types.RegisterEnum<TextEffect>(
      "TextEffect",
      {{"None", TextEffect::None}, {"Outline", TextEffect::Outline}, {"Shadow", TextEffect::Shadow}});
  // Names are tied to enumerators here, so the order of the rows does not matter. The numeric
  // order of the enum itself does matter to the anchor arithmetic in text.cpp.
  types.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                {"UpperCenter", TextAnchor::UpperCenter},
                                                {"UpperRight", TextAnchor::UpperRight},
                                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                                {"MiddleRight", TextAnchor::MiddleRight},
                                                {"LowerLeft", TextAnchor::LowerLeft},
                                                {"LowerCenter", TextAnchor::LowerCenter},
                                                {"LowerRight", TextAnchor::LowerRight}});
  types.RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                {"WorldSpace", RenderMode::WorldSpace}});
  // RectTransform's layout values sit behind setters (they keep the anchored position); the scene
  // loader sets them in one call with RectTransform::SetLayout, so only the type is named here.
  // Likewise Canvas::set_renderMode.
  types.Register<RectTransform>("RectTransform").Base<Transform>();
  // A member pointer reaches the raw member and runs no setter, so only members that need no
  // follow-up work on a change fit in a Field list.
  types.Register<Canvas>("Canvas")
      .Field("sortingLayer", &Canvas::sortingLayer)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  types.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // A plain value struct, not a component: it is registered so that the four sides inside
  // RectMask's padding have names of their own.
  types.Register<RectPadding>("RectPadding")
      .Field("left", &RectPadding::left)
      .Field("bottom", &RectPadding::bottom)
      .Field("right", &RectPadding::right)
      .Field("top", &RectPadding::top);
  types.Register<RectMask>("RectMask").Field("padding", &RectMask::padding);
  // Has the same four side names as RectPadding but is a separate type, so an edit to one list
  // does not reach the other.
  types.Register<SpriteBorder>("SpriteBorder")
      .Field("left", &SpriteBorder::left)
      .Field("bottom", &SpriteBorder::bottom)
      .Field("right", &SpriteBorder::right)
      .Field("top", &SpriteBorder::top);
  // Image and Text take color and raycastTarget from here through Base, so their own lists leave
  // them out.
  types.Register<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  // Each name matches its member except imageType, so take care to keep that one when adding or
  // renaming fields.
  types.Register<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("border", &Image::border)
      .Field("imageType", &Image::type)  // "type" names the component in scene files
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  // Writing these members directly is enough: Text builds a key from them at each refresh and
  // renders again when the key differs from the cached one.
  types.Register<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("effect", &Text::effect)
      .Field("effectColor", &Text::effectColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("shadowOffset", &Text::shadowOffset);
  // There is no Graphic base, so color and raycastTarget are not Button fields, and the three
  // state colours carry their own names. interactable is a separate member from the CanvasGroup
  // field of the same name.
  types.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("pressedScale", &Button::pressedScale)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor);
}

}  // namespace ls
