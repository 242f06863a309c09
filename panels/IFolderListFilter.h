#pragma once
// The quick filter as the folder list control sees it: whether a folder passes the filter as it
// stands now. The filter bar implements it; the control asks it for every candidate of a pass.
class FolderBase;

class IFolderListFilter {
public:
  virtual ~IFolderListFilter() = default;
  // True while the filter is off; false for null.
  virtual bool Passes(FolderBase* folder) = 0;
};
