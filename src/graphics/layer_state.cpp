// Layer lookups by LayerId.
#include "graphics/layer_state.h"

namespace graphics {
namespace {

template <typename State>
auto& shownFlag(State& state, LayerId layer) {
  switch (layer) {
    case LayerId::Background: return state.backgroundShown;
    case LayerId::PartPicture1: return state.partPicture1Shown;
    case LayerId::PartPicture2: return state.partPicture2Shown;
    case LayerId::Character: return state.characterShown;
    case LayerId::PartCharacter1: return state.partCharacter1Shown;
    case LayerId::PartCharacter2: return state.partCharacter2Shown;
    case LayerId::Foreground: return state.foregroundShown;
    case LayerId::Front: break;
  }
  return state.frontShown;
}

}  // namespace

bool LayerState::shown(LayerId layer) const { return shownFlag(*this, layer); }
void LayerState::setShown(LayerId layer, bool shown) { shownFlag(*this, layer) = shown; }

LayerId layerOf(PartLayerId part) {
  switch (part) {
    case PartLayerId::PartPicture1: return LayerId::PartPicture1;
    case PartLayerId::PartPicture2: return LayerId::PartPicture2;
    case PartLayerId::PartCharacter1: return LayerId::PartCharacter1;
    case PartLayerId::PartCharacter2: break;
  }
  return LayerId::PartCharacter2;
}

WorkSurface stripOf(PartLayerId part) {
  switch (part) {
    case PartLayerId::PartPicture1: return WorkSurface::PartPicture1;
    case PartLayerId::PartPicture2: return WorkSurface::PartPicture2;
    case PartLayerId::PartCharacter1: return WorkSurface::PartCharacter1;
    case PartLayerId::PartCharacter2: break;
  }
  return WorkSurface::PartCharacter2;
}

}  // namespace graphics
