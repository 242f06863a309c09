#pragma once
// One layout tab: the left and the right tool group, side by side or one above the other, with a
// split the user drags. The left group is side 1 and the right group side 2 whichever way they
// stand. The layout saves its name, both groups and the split ratio; the direction of the split is
// the global Display setting.
#include "controls/GuiCtrl.h"
#include "controls/ToolLayoutBase.h"
#include "controls/commands/ToolsEnvironment.h"
#include "foundation/Configurable.h"
#include "foundation/Holder.h"
#include "foundation/VersionObject.h"
#include "foundation/XmlNode.h"
#include "panels/CtrlsLayout.h"
#include "panels/ToolsGroupCtrl.h"

class LayoutCtrl : public GuiCtrl,
                   public IXmlSerializeable,
                   public Configurable,
                   public ToolLayoutBase,
                   public IToolsLayout {
public:
  static constexpr double MinSplitRatio = 0.02;
  static constexpr double MaxSplitRatio = 0.98;

  // The layout's name, whose changes the layout tabs follow.
  class LayoutInfo : public VersionObject {
  public:
    const String& Name_Get() const { return _name; }
    void Name_Set(const wchar_t* name) { SetValue(_name, String(name ? name : L"")); }

  private:
    String _name;
  };

  LayoutCtrl();
  ~LayoutCtrl() override;

  LayoutInfo* Info_Get() const { return _info.Get(); }
  ToolsGroupCtrl* LeftGroup_Get() const { return _left.Get(); }
  ToolsGroupCtrl* RightGroup_Get() const { return _right.Get(); }
  CtrlsLayout* Arrangement_Get() const { return _arrangement.Get(); }

  // The left group's share, in (0, 1).
  double SplitRatio_Get() const;
  // Clamped to 0.02 .. 0.98.
  void SplitRatio_Set(double ratio);
  bool SplitHorizontal_Get() const { return _splitHorizontal; }
  // True: the left group above the right one. The left group keeps its share.
  void SetSplitHorizontal(bool horizontal);

  // The shown container of the side's group.
  ToolsCtrl* CurrentToolsCtrl_Get(uint32_t side) override;

  void OnLayout() override;
  void OnCreate() override;
  void ApplyConfig() override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  // The ratio as the file holds it: rounded half up to hundredths, without trailing zeros.
  static String RatioText(double ratio);

protected:
  void Dispose() override;

private:
  Holder<LayoutInfo> _info;
  Holder<CtrlsLayout> _arrangement;
  Holder<ToolsGroupCtrl> _left;
  Holder<ToolsGroupCtrl> _right;
  bool _splitHorizontal = false;
};
