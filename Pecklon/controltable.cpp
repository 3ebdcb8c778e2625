// The application object's controls, made from the compiled-in table.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/varnixdata.h"
#include "platform/draw/draw2d.h"

int TVarnixData::ReadControls() {
  TDataReader& data = ControlTableData();
  data.Restore();
  AddPage(0);
  PageLayer[0] = 1;
  while (!data.AtEnd()) {
    int type = data.ReadInt();
    if (type == -100) break;
    ReadControl(type);
  }
  return 0;
}

int TVarnixData::ReadControl(int type) {
  TDataReader& data = ControlTableData();
  int id = data.ReadInt();
  float x = data.ReadFloat();
  float w = data.ReadFloat();
  float y = data.ReadFloat();
  float h = data.ReadFloat();
  int indent = data.ReadInt();
  std::string text = data.ReadString();
  std::string tip = data.ReadString();
  // The grid arguments only record the cell size; the layout goes by the
  // application's grid. Before any graphics both are 0.
  int xGrid = GridX ? GraphicsWidth() / GridX : 0;
  int yGrid = GridY ? GraphicsHeight() / GridY : 0;
  AddControl(type, type, 0, 0, id, xGrid, x, w, yGrid, y, h, indent, 0, 1, 1, 1, 0, text, tip, 0, 0, 0, 25, 25, "");
  return 0;
}
