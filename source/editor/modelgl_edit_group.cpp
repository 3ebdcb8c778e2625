// The editor composite draw's group branch: every shown member placed,
// animated and drawn by its model kind (mesh, voxel point or emitter), and
// the axis gizmo on the selected member while it is being modified.
#include <GL/glew.h>

#include <cstdint>

#include "platform/system/runtime.h"
#include "source/editor/modelgl_edit.h"
#include "source/editor/modelgl_edit_draw.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl_anim.h"
#include "source/render/modelgl_emit.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_place.h"

namespace {

// The built-in arrow models of the gizmo.
constexpr int kArrowX = 3, kArrowY = 2, kArrowZ = 1;

// One particle when the member's interval has passed, at the emitter's first
// vertex plus the member's Move as stored plus its translation sums. An
// emitter without a vertex of its own emits from the member's position.
void EmitFromMember(TGroup& g, const TModel& emitter, const TMoveSums& sums) {
  if (!emitter.StormDefs) return;
  const TStormDefine& def = *emitter.StormDefs;
  const int64_t elapsed = int64_t(MilliSecs()) - g.StormLastEmit;
  TStormBase* pool = EmitterPool(def.FlatFacing);
  if (!pool || !EmissionDue(def, elapsed, g.StormLastEmit)) return;
  const TVertex v = FirstVertexOf(emitter);
  const float x = (v.x + g.Move.x) + sums.x;
  const float y = (v.y + g.Move.y) + sums.y;
  const float z = (v.z + g.Move.z) + sums.z;
  AddFromDefinition(*pool, def, g.Model, x, y, z, def.xmov, def.ymov, def.zmov, def.windfx, 1.0f,
                    1.0f, 1.0f, 1.0f, 1.0f);
}

// (r, g, b) is the draw's tint; the member's factors are applied here.
void DrawMemberModel(const TGroup& g, const TModel& m, float r, float gr, float b) {
  const TMaterialBlock k = MaterialOf(g);
  if (m.nType == MODEL_VOXEL) {
    DrawGLModelVoxel(g.Model, r * g.red3, gr * g.green3, b * g.blue3, 1.0f, g.Move.x, g.Move.y,
                     g.Move.z, -90.0f, 1.0f,
                     k.isLight, k.isGlass, k.isFauxLight, k.reflect, k.shine, k.material,
                     k.data1, k.data2, k.data3, k.data4, k.fade, k.smooth, k.Invert, k.raise,
                     k.SAlpha, k.SSS, k.SSScatter, k.SSBounce, k.bump, k.red2, k.green2,
                     k.blue2, k.image1x, k.image1y, k.image1width, k.image1height, k.image2x,
                     k.image2y, k.image2width, k.image2height);
    return;
  }
  DrawMemberLeaf(g, r, gr, b, 1.0f, g.is2Sided != 0);
}

// The member's placement without its Scale, then half size: the arrows
// keep one length whatever the member's scale, and show through geometry.
void DrawGizmo(const TGroup& g) {
  glPushMatrix();
  glRotatef(g.BRotate.y, 0, 1, 0);
  glRotatef(g.BRotate.x, 1, 0, 0);
  glRotatef(-g.BRotate.z, 0, 0, 1);
  glTranslatef(g.Move.x, -g.Move.y, -g.Move.z);
  glRotatef(g.Rotate.y, 0, 1, 0);
  glRotatef(g.Rotate.x, 1, 0, 0);
  glRotatef(-g.Rotate.z, 0, 0, 1);
  glScalef(0.5f, 0.5f, 0.5f);
  glMultiTexCoord4f(GL_TEXTURE1, 9.0f, 2.0f, -1.0f, 0.0f);
  glMultiTexCoord4f(GL_TEXTURE2, 9.0f, 2.0f, -1.0f, 0.0f);
  glMultiTexCoord4f(GL_TEXTURE3, 1.0f, 1.0f, 0.0f, 0.0f);
  glMultiTexCoord4f(GL_TEXTURE4, 100.0f, 0.0f, -1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  DrawGLModelWire3(kArrowX, 0.7f, 0, 0, 0);
  DrawGLModelWire3(kArrowY, 0.7f, 0, 0, 0);
  DrawGLModelWire3(kArrowZ, 0.7f, 0, 0, 0);
  switch (GroupModifierActive) {
    case 1: DrawGLColModel3(kArrowX, 0, 0, 0); break;
    case 2: DrawGLColModel3(kArrowY, 0, 0, 0); break;
    case 4: DrawGLColModel3(kArrowZ, 0, 0, 0); break;
    default: break;
  }
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
}

}  // namespace

void DrawEditGroup(const TModel& group, TEditDraw& d) {
  for (int slot = 0; slot < kGroupSlots; slot++) {
    glPushMatrix();
    TGroup* g = group.GroupObjects[size_t(slot)].get();
    if (g && g->Deleted == 0 && g->Visible != 0) {
      TMoveSums sums;
      glPushMatrix();
      PlaceMember(*g);
      ApplyEditChannels(g->AnimGroup, g->AnimCount, d.t, d.r, d.g, d.b, &sums);
      SendMemberRotation(*g);
      // The member model's level of detail is not consulted: the editor
      // shows every member.
      if (TModel* m = ModelAt(g->Model)) {
        if (m->nType == MODEL_STORM) {
          EmitFromMember(*g, *m, sums);
        } else if (m->nType == MODEL_VOXEL || m->nType == MODEL_MESH) {
          DrawMemberModel(*g, *m, d.r, d.g, d.b);
        }
      }
      glPopMatrix();
      if (slot == group.GroupObjectSelect && CurrentGroupModifier != 0) DrawGizmo(*g);
    }
    glPopMatrix();
  }
}
