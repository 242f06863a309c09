#pragma once
// The search tab: the form in a collapsible section, "&Search" and "Sto&p", the hit list, and the
// strip naming the folder being searched while a search runs. The search runs on the tool's task;
// the tool reads the form only when it starts one.
#include "controls/Button.h"
#include "controls/RollupContainer.h"
#include "controls/commands/GuiTool.h"
#include "foundation/Holder.h"
#include "foundation/Localizable.h"
#include "tools/SearchOptions.h"
#include "tools/SearchOptionsCtrl.h"
#include "tools/SearchProgressCtrl.h"
#include "tools/SearchResultsCtrl.h"
#include "tools/SearchTask.h"

class SearchTool : public GuiTool, public Localizable {
public:
  SearchTool();
  ~SearchTool() override;

  // Idle: empties the list, takes the options from the form and starts the task. Running: nothing.
  void StartSearch();
  // Running: stops the task and goes idle; hits the task queued before still arrive. Idle: nothing.
  void StopSearch();
  bool Running_Get() const { return _running; }

  SearchOptionsCtrl& Form_Get() { return *_form; }
  RollupContainer& Rollup_Get() { return *_rollup; }
  SearchResultsCtrl& Results_Get() { return *_results; }
  // The strip, while a search runs; else null.
  SearchProgressCtrl* Progress_Get() { return _progress.Peek(); }
  Button& StartButton_Get() { return *_start; }
  Button& StopButton_Get() { return *_stop; }
  SearchTask& Task_Get() { return *_task; }
  const SearchOptions& Options_Get() const { return _options; }

  int32_t ProgressHeight = 18;

  void OnCreate() override;
  void OnLayout() override;
  void SetFocus(bool focus) override;
  void ApplyTexts() override;
  // A "ResultsCtrl" child (reused when present) with the hit list's form, then the tool's own.
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

protected:
  void Dispose() override;

private:
  void OnStartClick(Object*& sender, EventArgs& args);
  void OnStopClick(Object*& sender, EventArgs& args);
  void OnItemFound(Object*& sender, FolderPathArgs& args);
  void OnFolderEntered(Object*& sender, FolderPathArgs& args);
  void OnSearchFinished(Object*& sender, EventArgs& args);
  void OnResultsProcess(Object*& sender, FolderProcessableArgs& args);
  void OnHookKey(Object*& sender, KeyArgs& args);
  void Relayout();

  Holder<SearchOptionsCtrl> _form;
  Holder<RollupContainer> _rollup;
  Holder<SearchResultsCtrl> _results;
  AutoHolder<SearchProgressCtrl> _progress;
  Holder<Button> _start;
  Holder<Button> _stop;
  bool _running = false;
  SearchOptions _options;
  Holder<SearchTask> _task;
};
