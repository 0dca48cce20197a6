#pragma once

// Where no graphics device offers GL (virtual machines, remote and virtual displays), Mesa draws
// GL in software. The toolkit and the web engine are then told not to use GL at all, unless the
// user set their own choice in the environment.
namespace panlark
{

// Before the toolkit starts: GTK does not choose its windows' visuals for GL, which loads Mesa's
// software driver and its code compiler for nothing (about a fifth of the toolkit's start). True
// when the choice was made here; once the toolkit has started, EndToolkitGlChoice takes it back,
// so that the programs the user opens from this one choose for themselves.
bool SkipToolkitGlWithoutGpu();
void EndToolkitGlChoice();

// Before the first web view is made: WebKit draws its pages without compositing. With software GL,
// the parts of a page another window covered are otherwise not drawn again.
void DrawPagesInSoftwareWithoutGpu();

} // namespace panlark
