#pragma once
// The component types that the launch templates carry ("Text", "Button", "Slider", "Image",
// "UILaunch"), registered for template instantiation: labels with their text, buttons, sliders
// with their value, images (the sprite is not drawn here), and the launch screen's own marker.
namespace Launch {

void RegisterLaunchTemplateComponents();
void UnregisterLaunchTemplateComponents();

}  // namespace Launch
