// The Vulkan back end: a swapchain that can be read back, one descriptor set per texture, one frame in
// flight.
#include "window/backend.hpp"

#include "window/vulkan_shaders.hpp"

#include <imgui.h>

#define GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_VULKAN
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace kolvane {

namespace {

// Draws the toolkit's draw lists into a window through Vulkan and, on request, copies the finished
// frame out as RGBA. make_vulkan_backend builds the object and runs start(), which makes the
// device, the swapchain, the pipeline and the per-frame objects in that order, because each step
// uses handles from the one before. A render() call then waits on fence_, acquires an image,
// records draw_lists into command_, submits and presents. That wait also makes it valid to rewrite
// or replace the shared vertex, index and read-back buffers. A resize rebuilds the swapchain but
// keeps the render pass and pipeline.
constexpr std::uint64_t kNoTimeout = UINT64_MAX;
// The descriptor pool is sized for this many sets, one for each live texture, and the font picture
// takes one of them.
constexpr std::uint32_t kMaxTextures = 4096;

// Turns a Vulkan result into the error text start() hands back, for example "vkCreateDevice failed
// (Vulkan error -3)" for a result of -3.
std::string failed(std::string_view what, VkResult result) {
    return std::string(what) + " failed (Vulkan error " + std::to_string(static_cast<int>(result)) + ")";
}

// A buffer with its own memory, which stays mapped from make_buffer until free_buffer. The default
// values mean "nothing allocated", so free_buffer accepts a fresh or half-built one.
struct Buffer {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    // The size that was asked for, not the possibly larger allocation; grow() compares against it.
    VkDeviceSize size = 0;
    void *mapped = nullptr;
};

// One picture the toolkit draws: its image, view and descriptor set (the toolkit's texture id points here).
struct VulkanTexture {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    // Written once in create_texture with the shared sampler and this view, then bound by
    // draw_lists. It belongs to pool_, so it has to be freed before that pool goes.
    VkDescriptorSet set = VK_NULL_HANDLE;
};

// Owns every Vulkan object made here and frees them in its destructor, whether or not start() got
// to the end. Apart from destruction, nothing may be called until start() has succeeded, since the
// other methods use its handles without checking them.
class VulkanBackend final : public Backend {
public:
    explicit VulkanBackend(GLFWwindow *window) : window_(window) {}
    ~VulkanBackend() override { destroy_all(); }

    std::expected<void, std::string> start();

    void new_frame() override {
        // The font picture is made on the first frame instead of in start(). If making it fails,
        // font_ stays null and the next frame tries again.
        if (font_ == nullptr)
            refresh_fonts();
    }
    void refresh_fonts() override;
    void render(ImDrawData *draw_data, WindowPicture *picture) override;
    void *create_texture(const std::uint8_t *rgba, std::uint32_t width, std::uint32_t height) override;
    void destroy_texture(void *id) override;

private:
    std::expected<void, std::string> make_instance_and_device();
    std::expected<void, std::string> make_swapchain();
    std::expected<void, std::string> make_pipeline();
    void destroy_swapchain();
    void destroy_all();
    std::optional<std::uint32_t> memory_type(std::uint32_t bits, VkMemoryPropertyFlags flags) const;
    bool make_buffer(Buffer &buffer, VkDeviceSize size, VkBufferUsageFlags usage);
    void free_buffer(Buffer &buffer);
    bool grow(Buffer &buffer, VkDeviceSize size, VkBufferUsageFlags usage);
    VkCommandBuffer begin_once();
    void end_once(VkCommandBuffer command);
    void draw_lists(VkCommandBuffer command, ImDrawData *draw_data);
    void barrier(VkCommandBuffer command, VkImage image, VkImageLayout from, VkImageLayout to,
                 VkAccessFlags src_access, VkAccessFlags dst_access, VkPipelineStageFlags src_stage,
                 VkPipelineStageFlags dst_stage);
    void read_back(std::uint32_t image_index, WindowPicture &picture);

    // Borrowed: it is used for the surface and for size queries and is not destroyed here, so it
    // must outlive this object.
    GLFWwindow *window_;
    VkInstance instance_ = VK_NULL_HANDLE;
    VkSurfaceKHR surface_ = VK_NULL_HANDLE;
    VkPhysicalDevice physical_ = VK_NULL_HANDLE;
    VkDevice device_ = VK_NULL_HANDLE;
    // One family serves both drawing and presenting, so images are never handed from one queue
    // family to another.
    std::uint32_t queue_family_ = 0;
    VkQueue queue_ = VK_NULL_HANDLE;
    // Read once when the device is chosen; memory_type searches it for each allocation.
    VkPhysicalDeviceMemoryProperties memory_{};

    VkSwapchainKHR swapchain_ = VK_NULL_HANDLE;
    // make_swapchain accepts no other format than this, which is why a render pass made for the
    // first swapchain still fits later ones.
    VkFormat format_ = VK_FORMAT_B8G8R8A8_UNORM;
    VkExtent2D extent_{};
    // Owned by the swapchain and so not destroyed one by one. images_, views_ and framebuffers_
    // run in parallel, and the index from vkAcquireNextImageKHR picks from them.
    std::vector<VkImage> images_;
    std::vector<VkImageView> views_;
    std::vector<VkFramebuffer> framebuffers_;
    VkRenderPass render_pass_ = VK_NULL_HANDLE;

    VkDescriptorSetLayout set_layout_ = VK_NULL_HANDLE;
    VkDescriptorPool pool_ = VK_NULL_HANDLE;
    VkPipelineLayout pipeline_layout_ = VK_NULL_HANDLE;
    VkPipeline pipeline_ = VK_NULL_HANDLE;
    VkSampler sampler_ = VK_NULL_HANDLE;

    VkCommandPool command_pool_ = VK_NULL_HANDLE;
    // Recorded afresh for each frame. It is freed along with command_pool_, so destroy_all has no
    // separate step for it.
    VkCommandBuffer command_ = VK_NULL_HANDLE;
    // Signalled when the acquired image may be written; the frame's submit waits on it.
    VkSemaphore acquired_ = VK_NULL_HANDLE;
    // Signalled when the frame's commands are done; the present waits on it.
    VkSemaphore rendered_ = VK_NULL_HANDLE;
    // Signalled while no frame is being drawn. Anything the last frame might still read must wait
    // on it before being changed or freed.
    VkFence fence_ = VK_NULL_HANDLE;

    // Shared by all frames and refilled from the start in each one. This works because only one
    // frame is in flight.
    Buffer vertices_;
    Buffer indices_;
    // Made the first time a caller asks for a picture, so a run that never asks doesn't pay for
    // it.
    Buffer readback_;
    VulkanTexture *font_ = nullptr;
    // Set when acquiring or presenting reports that the swapchain no longer matches the window.
    // The next render() then rebuilds it, even if the size is unchanged.
    bool swapchain_stale_ = false;
};

// Creates the instance and surface, takes the first device with a queue family that can both draw
// and present to that surface, and opens one queue on it. Handles go straight into members, so
// after an early return destroy_all still finds whatever was made.
std::expected<void, std::string> VulkanBackend::make_instance_and_device() {
    std::uint32_t count = 0;
    const char **extensions = glfwGetRequiredInstanceExtensions(&count);
    if (extensions == nullptr)
        return std::unexpected(std::string("the window system offers no Vulkan surface"));
    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "kolvane";
    app.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    info.pApplicationInfo = &app;
    info.enabledExtensionCount = count;
    info.ppEnabledExtensionNames = extensions;
    if (VkResult r = vkCreateInstance(&info, nullptr, &instance_); r != VK_SUCCESS)
        return std::unexpected(failed("vkCreateInstance", r));
    // The surface has to exist before a device is picked, because presentation support is asked
    // for per surface.
    if (VkResult r = glfwCreateWindowSurface(instance_, window_, nullptr, &surface_); r != VK_SUCCESS)
        return std::unexpected(failed("glfwCreateWindowSurface", r));

    std::uint32_t devices = 0;
    // Called twice, as is usual in Vulkan: first with a null array to learn the count, then to
    // fill a vector of that size. The queue families, surface formats and swapchain images below
    // are fetched the same way.
    vkEnumeratePhysicalDevices(instance_, &devices, nullptr);
    std::vector<VkPhysicalDevice> list(devices);
    vkEnumeratePhysicalDevices(instance_, &devices, list.data());
    for (VkPhysicalDevice candidate : list) {
        std::uint32_t families = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(candidate, &families, nullptr);
        std::vector<VkQueueFamilyProperties> props(families);
        vkGetPhysicalDeviceQueueFamilyProperties(candidate, &families, props.data());
        for (std::uint32_t i = 0; i < families; ++i) {
            VkBool32 present = VK_FALSE;
            vkGetPhysicalDeviceSurfaceSupportKHR(candidate, i, surface_, &present);
            // Both abilities must be in the same family. A device that draws in family 0 but
            // presents only from family 1 is passed over.
            if ((props[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0 && present == VK_TRUE) {
                physical_ = candidate;
                queue_family_ = i;
                break;
            }
        }
        // The inner break leaves only the family loop; this one stops the device search so that a
        // later device can't replace the first match.
        if (physical_ != VK_NULL_HANDLE)
            break;
    }
    if (physical_ == VK_NULL_HANDLE)
        return std::unexpected(std::string("no Vulkan device can draw into the window"));
    // Has to follow the choice of device, as memory type indices mean something only for the
    // device they came from.
    vkGetPhysicalDeviceMemoryProperties(physical_, &memory_);

    float priority = 1.0f;
    VkDeviceQueueCreateInfo queue{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    queue.queueFamilyIndex = queue_family_;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    // Swapchains are an extension to the core API, so the device must be created with it enabled
    // before make_swapchain can work.
    const char *swapchain_extension = VK_KHR_SWAPCHAIN_EXTENSION_NAME;
    VkDeviceCreateInfo device{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    device.queueCreateInfoCount = 1;
    device.pQueueCreateInfos = &queue;
    device.enabledExtensionCount = 1;
    device.ppEnabledExtensionNames = &swapchain_extension;
    if (VkResult r = vkCreateDevice(physical_, &device, nullptr, &device_); r != VK_SUCCESS)
        return std::unexpected(failed("vkCreateDevice", r));
    vkGetDeviceQueue(device_, queue_family_, 0, &queue_);
    return {};
}

// Builds the swapchain for the window's current size, with a view and framebuffer per image.
// start() calls it once and render() again after destroy_swapchain. It appends to views_ and
// framebuffers_, so those must be empty on entry.
std::expected<void, std::string> VulkanBackend::make_swapchain() {
    VkSurfaceCapabilitiesKHR caps{};
    vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physical_, surface_, &caps);
    // Images are always created with transfer-source usage so that any frame can be read back, and
    // asking for a usage the surface doesn't support would be invalid.
    if ((caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) == 0)
        return std::unexpected(std::string("the window's images cannot be read back"));
    std::uint32_t count = 0;
    vkGetPhysicalDeviceSurfaceFormatsKHR(physical_, surface_, &count, nullptr);
    std::vector<VkSurfaceFormatKHR> formats(count);
    vkGetPhysicalDeviceSurfaceFormatsKHR(physical_, surface_, &count, formats.data());
    // Colours are written as the toolkit gives them, like the OpenGL renderers: a UNORM format, BGRA order
    // (the read-back swizzles it).
    auto chosen = std::find_if(formats.begin(), formats.end(), [](const VkSurfaceFormatKHR &f) {
        return f.format == VK_FORMAT_B8G8R8A8_UNORM;
    });
    if (chosen == formats.end())
        return std::unexpected(std::string("the window offers no B8G8R8A8 format"));
    format_ = chosen->format;

    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    extent_ = caps.currentExtent;
    // This value means that the surface takes its size from the swapchain. The framebuffer size in
    // pixels is then used, raised to at least 1 and clamped to the surface's limits. Otherwise the
    // surface's own extent stands.
    if (extent_.width == UINT32_MAX) {
        extent_.width = std::clamp(static_cast<std::uint32_t>(std::max(width, 1)), caps.minImageExtent.width,
                                   caps.maxImageExtent.width);
        extent_.height = std::clamp(static_cast<std::uint32_t>(std::max(height, 1)),
                                    caps.minImageExtent.height, caps.maxImageExtent.height);
    }
    // One more than the minimum, so that acquiring is less likely to wait for the display. A
    // maxImageCount of 0 means no upper limit: a minimum of 2 with a maximum of 0 or 3 gives 3
    // images, and with a maximum of 2 it gives 2.
    std::uint32_t images = caps.minImageCount + 1;
    if (caps.maxImageCount > 0)
        images = std::min(images, caps.maxImageCount);

    VkSwapchainCreateInfoKHR info{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    info.surface = surface_;
    info.minImageCount = images;
    info.imageFormat = format_;
    info.imageColorSpace = chosen->colorSpace;
    info.imageExtent = extent_;
    info.imageArrayLayers = 1;
    info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = caps.currentTransform;
    // The alpha left in the image is ignored on screen, so the desktop doesn't show through the
    // window.
    info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    // The one present mode every Vulkan surface must support, so there is no need to query for it.
    // Frames are shown at the display's refresh.
    info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    info.clipped = VK_TRUE;
    if (VkResult r = vkCreateSwapchainKHR(device_, &info, nullptr, &swapchain_); r != VK_SUCCESS)
        return std::unexpected(failed("vkCreateSwapchainKHR", r));
    // The driver may create more images than the minimum asked for, so the real count is fetched
    // before the vectors are sized.
    vkGetSwapchainImagesKHR(device_, swapchain_, &count, nullptr);
    images_.resize(count);
    vkGetSwapchainImagesKHR(device_, swapchain_, &count, images_.data());

    // Made once and kept over rebuilds, because pipeline_ was created against it. It depends on
    // the format but not on the size.
    if (render_pass_ == VK_NULL_HANDLE) {
        VkAttachmentDescription colour{};
        colour.format = format_;
        colour.samples = VK_SAMPLE_COUNT_1_BIT;
        colour.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        colour.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        colour.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        // The old contents may be thrown away because loadOp clears the image. This also suits a
        // new swapchain image, which has no defined layout yet.
        colour.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        // The pass leaves the image ready to present. The read-back in render() relies on this as
        // the layout its first barrier starts from.
        colour.finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        VkAttachmentReference reference{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass{};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &reference;
        VkSubpassDependency dependency{};
        // Holds back the layout change at the start of the pass until the colour output stage, the
        // same stage at which the submit waits for acquired_. Without it the image could be
        // changed before the acquire has finished.
        dependency.srcSubpass = VK_SUBPASS_EXTERNAL;
        dependency.dstSubpass = 0;
        dependency.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        dependency.dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        dependency.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
        VkRenderPassCreateInfo pass{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
        pass.attachmentCount = 1;
        pass.pAttachments = &colour;
        pass.subpassCount = 1;
        pass.pSubpasses = &subpass;
        pass.dependencyCount = 1;
        pass.pDependencies = &dependency;
        if (VkResult r = vkCreateRenderPass(device_, &pass, nullptr, &render_pass_); r != VK_SUCCESS)
            return std::unexpected(failed("vkCreateRenderPass", r));
    }

    for (VkImage image : images_) {
        VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        view.image = image;
        view.viewType = VK_IMAGE_VIEW_TYPE_2D;
        view.format = format_;
        view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        VkImageView made = VK_NULL_HANDLE;
        if (VkResult r = vkCreateImageView(device_, &view, nullptr, &made); r != VK_SUCCESS)
            return std::unexpected(failed("vkCreateImageView", r));
        // Stored at once, before the framebuffer is tried, so that destroy_swapchain can free the
        // view if the next call fails.
        views_.push_back(made);
        VkFramebufferCreateInfo frame{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
        frame.renderPass = render_pass_;
        frame.attachmentCount = 1;
        frame.pAttachments = &made;
        frame.width = extent_.width;
        frame.height = extent_.height;
        frame.layers = 1;
        VkFramebuffer framebuffer = VK_NULL_HANDLE;
        if (VkResult r = vkCreateFramebuffer(device_, &frame, nullptr, &framebuffer); r != VK_SUCCESS)
            return std::unexpected(failed("vkCreateFramebuffer", r));
        framebuffers_.push_back(framebuffer);
    }
    swapchain_stale_ = false;
    return {};
}

// Creates the fixed drawing state: descriptor layout and pool, pipeline layout, sampler, shaders
// and the pipeline itself. It needs render_pass_, so make_swapchain must have run first. Nothing
// here depends on the window's size.
std::expected<void, std::string> VulkanBackend::make_pipeline() {
    VkDescriptorSetLayoutBinding binding{};
    binding.binding = 0;
    binding.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    binding.descriptorCount = 1;
    binding.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
    VkDescriptorSetLayoutCreateInfo layout{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    layout.bindingCount = 1;
    layout.pBindings = &binding;
    if (VkResult r = vkCreateDescriptorSetLayout(device_, &layout, nullptr, &set_layout_); r != VK_SUCCESS)
        return std::unexpected(failed("vkCreateDescriptorSetLayout", r));
    VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, kMaxTextures};
    VkDescriptorPoolCreateInfo pool{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    // Lets destroy_texture give back single sets; without this flag a pool can only be reset as a
    // whole.
    pool.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
    pool.maxSets = kMaxTextures;
    pool.poolSizeCount = 1;
    pool.pPoolSizes = &size;
    if (VkResult r = vkCreateDescriptorPool(device_, &pool, nullptr, &pool_); r != VK_SUCCESS)
        return std::unexpected(failed("vkCreateDescriptorPool", r));

    // Four floats for the vertex stage: two scales followed by two offsets, filled in by
    // draw_lists. The size must match its transform array.
    VkPushConstantRange push{VK_SHADER_STAGE_VERTEX_BIT, 0, 4 * sizeof(float)};
    VkPipelineLayoutCreateInfo pipeline_layout{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    pipeline_layout.setLayoutCount = 1;
    pipeline_layout.pSetLayouts = &set_layout_;
    pipeline_layout.pushConstantRangeCount = 1;
    pipeline_layout.pPushConstantRanges = &push;
    if (VkResult r = vkCreatePipelineLayout(device_, &pipeline_layout, nullptr, &pipeline_layout_);
        r != VK_SUCCESS)
        return std::unexpected(failed("vkCreatePipelineLayout", r));

    VkSamplerCreateInfo sampler{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    sampler.magFilter = VK_FILTER_LINEAR;
    sampler.minFilter = VK_FILTER_LINEAR;
    sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    // Clamping keeps linear filtering at a picture's border from mixing in pixels from the
    // opposite edge.
    sampler.addressModeU = sampler.addressModeV = sampler.addressModeW =
        VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sampler.minLod = -1000.0f;
    sampler.maxLod = 1000.0f;
    sampler.maxAnisotropy = 1.0f;
    if (VkResult r = vkCreateSampler(device_, &sampler, nullptr, &sampler_); r != VK_SUCCESS)
        return std::unexpected(failed("vkCreateSampler", r));

    // Start as null so that the failure path can tell whether the first module was made.
    VkShaderModule modules[2] = {};
    const std::pair<const std::uint32_t *, std::size_t> code[2] = {{kWindowVertSpv, sizeof kWindowVertSpv},
                                                                   {kWindowFragSpv, sizeof kWindowFragSpv}};
    for (int i = 0; i < 2; ++i) {
        VkShaderModuleCreateInfo module{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
        module.codeSize = code[i].second;
        module.pCode = code[i].first;
        if (VkResult r = vkCreateShaderModule(device_, &module, nullptr, &modules[i]); r != VK_SUCCESS) {
            // The modules are locals that destroy_all doesn't know about. If the second one fails,
            // the first has to be freed here.
            if (modules[0] != VK_NULL_HANDLE)
                vkDestroyShaderModule(device_, modules[0], nullptr);
            return std::unexpected(failed("vkCreateShaderModule", r));
        }
    }
    VkPipelineShaderStageCreateInfo stages[2] = {{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO},
                                                 {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO}};
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = modules[0];
    stages[0].pName = "main";
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = modules[1];
    stages[1].pName = "main";

    // The layout is taken from ImDrawVert itself with sizeof and offsetof, so it follows the
    // toolkit's struct. The packed 32-bit colour is read as four bytes scaled to the range 0 to 1.
    VkVertexInputBindingDescription vertex_binding{0, sizeof(ImDrawVert), VK_VERTEX_INPUT_RATE_VERTEX};
    VkVertexInputAttributeDescription attributes[3] = {
        {0, 0, VK_FORMAT_R32G32_SFLOAT, static_cast<std::uint32_t>(offsetof(ImDrawVert, pos))},
        {1, 0, VK_FORMAT_R32G32_SFLOAT, static_cast<std::uint32_t>(offsetof(ImDrawVert, uv))},
        {2, 0, VK_FORMAT_R8G8B8A8_UNORM, static_cast<std::uint32_t>(offsetof(ImDrawVert, col))},
    };
    VkPipelineVertexInputStateCreateInfo vertex{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    vertex.vertexBindingDescriptionCount = 1;
    vertex.pVertexBindingDescriptions = &vertex_binding;
    vertex.vertexAttributeDescriptionCount = 3;
    vertex.pVertexAttributeDescriptions = attributes;
    VkPipelineInputAssemblyStateCreateInfo assembly{
        VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    // Only the counts are given. The rectangles are dynamic state set in draw_lists, which is why
    // a resize doesn't need a new pipeline.
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    // Triangles are drawn whichever way they wind, so frontFace has no visible effect.
    raster.cullMode = VK_CULL_MODE_NONE;
    raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{
        VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    // Straight alpha, as the toolkit's colours and the pictures are.
    VkPipelineColorBlendAttachmentState blend{};
    blend.blendEnable = VK_TRUE;
    blend.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
    blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    blend.colorBlendOp = VK_BLEND_OP_ADD;
    // Alpha uses a factor of one, not source alpha, so coverage adds up properly: 0.5 over an
    // opaque 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where a source alpha factor would give 0.75.
    blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    blend.alphaBlendOp = VK_BLEND_OP_ADD;
    blend.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                           VK_COLOR_COMPONENT_A_BIT;
    VkPipelineColorBlendStateCreateInfo blending{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    blending.attachmentCount = 1;
    blending.pAttachments = &blend;
    VkDynamicState dynamic_states[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = 2;
    dynamic.pDynamicStates = dynamic_states;

    VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    info.stageCount = 2;
    info.pStages = stages;
    info.pVertexInputState = &vertex;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pColorBlendState = &blending;
    info.pDynamicState = &dynamic;
    info.layout = pipeline_layout_;
    info.renderPass = render_pass_;
    VkResult r = vkCreateGraphicsPipelines(device_, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline_);
    // A finished pipeline no longer needs its modules, so they are freed before the result is
    // checked, on success and failure alike.
    vkDestroyShaderModule(device_, modules[0], nullptr);
    vkDestroyShaderModule(device_, modules[1], nullptr);
    if (r != VK_SUCCESS)
        return std::unexpected(failed("vkCreateGraphicsPipelines", r));
    return {};
}

// Runs the set-up steps in order and stops at the first error, passing its text on. It cleans up
// nothing itself; the destructor does that, and copes with handles that are still null.
std::expected<void, std::string> VulkanBackend::start() {
    if (auto made = make_instance_and_device(); !made)
        return made;
    if (auto made = make_swapchain(); !made)
        return made;
    if (auto made = make_pipeline(); !made)
        return made;
    VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    // Allows command_ to be reset alone in render(), without resetting the whole pool.
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = queue_family_;
    if (VkResult r = vkCreateCommandPool(device_, &pool, nullptr, &command_pool_); r != VK_SUCCESS)
        return std::unexpected(failed("vkCreateCommandPool", r));
    VkCommandBufferAllocateInfo allocate{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    allocate.commandPool = command_pool_;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    if (VkResult r = vkAllocateCommandBuffers(device_, &allocate, &command_); r != VK_SUCCESS)
        return std::unexpected(failed("vkAllocateCommandBuffers", r));
    VkSemaphoreCreateInfo semaphore{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
    VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    // Starts signalled because the first render() and any early destroy_texture wait on it before
    // a frame has been submitted. Unsignalled, those waits would never return.
    fence.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    if (vkCreateSemaphore(device_, &semaphore, nullptr, &acquired_) != VK_SUCCESS ||
        vkCreateSemaphore(device_, &semaphore, nullptr, &rendered_) != VK_SUCCESS ||
        vkCreateFence(device_, &fence, nullptr, &fence_) != VK_SUCCESS)
        return std::unexpected(std::string("the frame's semaphores could not be made"));
    return {};
}

// Finds the first memory type that the resource allows and that has all the wanted properties. Bit
// i of bits stands for type i: with bits 0b0110, types 1 and 2 are considered and type 0 is
// skipped. Returns nothing if none fits.
std::optional<std::uint32_t> VulkanBackend::memory_type(std::uint32_t bits,
                                                        VkMemoryPropertyFlags flags) const {
    for (std::uint32_t i = 0; i < memory_.memoryTypeCount; ++i)
        if ((bits & (1u << i)) != 0 && (memory_.memoryTypes[i].propertyFlags & flags) == flags)
            return i;
    return std::nullopt;
}

// Makes a buffer in memory that the CPU can write and read directly, and maps it. Expects an empty
// Buffer, since existing handles would be overwritten; grow() frees the old one first.
bool VulkanBackend::make_buffer(Buffer &buffer, VkDeviceSize size, VkBufferUsageFlags usage) {
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = size;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (vkCreateBuffer(device_, &info, nullptr, &buffer.buffer) != VK_SUCCESS)
        return false;
    VkMemoryRequirements needs{};
    vkGetBufferMemoryRequirements(device_, buffer.buffer, &needs);
    // Coherent memory makes writes through mapped visible to the device, and device writes visible
    // here, without flush or invalidate calls. None of the code that uses these buffers makes such
    // calls.
    auto type = memory_type(needs.memoryTypeBits,
                            VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    VkMemoryAllocateInfo allocate{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    allocate.allocationSize = needs.size;
    // The 0 is just a placeholder to keep the struct filled in; the check below tests type first
    // and doesn't allocate when there was no match.
    allocate.memoryTypeIndex = type.value_or(0);
    if (!type || vkAllocateMemory(device_, &allocate, nullptr, &buffer.memory) != VK_SUCCESS) {
        free_buffer(buffer);
        return false;
    }
    vkBindBufferMemory(device_, buffer.buffer, buffer.memory, 0);
    vkMapMemory(device_, buffer.memory, 0, VK_WHOLE_SIZE, 0, &buffer.mapped);
    buffer.size = size;
    return buffer.mapped != nullptr;
}

// Releases whatever parts exist and resets the struct, so calling it twice does no harm. The GPU
// must be done with the buffer by then; nothing here waits for it.
void VulkanBackend::free_buffer(Buffer &buffer) {
    if (buffer.mapped != nullptr)
        vkUnmapMemory(device_, buffer.memory);
    if (buffer.buffer != VK_NULL_HANDLE)
        vkDestroyBuffer(device_, buffer.buffer, nullptr);
    if (buffer.memory != VK_NULL_HANDLE)
        vkFreeMemory(device_, buffer.memory, nullptr);
    buffer = Buffer{};
}

// Makes sure that the buffer holds at least size bytes. The old contents are lost when it is
// replaced, so callers fill it afterwards. In render() this comes after the wait on fence_, so the
// previous frame is no longer using the buffer.
bool VulkanBackend::grow(Buffer &buffer, VkDeviceSize size, VkBufferUsageFlags usage) {
    if (buffer.size >= size && buffer.buffer != VK_NULL_HANDLE)
        return true;
    free_buffer(buffer);
    // Adds half as much again so that a slowly growing interface doesn't reallocate every frame,
    // with a floor of 64 KiB. A request for 100000 bytes gives 150000; one for 1000 would give
    // 1500 and is raised to 65536.
    return make_buffer(buffer, std::max<VkDeviceSize>(size + size / 2, 64 * 1024), usage);
}

// Starts a throwaway command buffer for work outside a frame, such as a texture upload. It must be
// passed to end_once, which submits and frees it. command_ isn't used for this, as a frame may
// still be running from it.
VkCommandBuffer VulkanBackend::begin_once() {
    VkCommandBufferAllocateInfo allocate{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    allocate.commandPool = command_pool_;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    VkCommandBuffer command = VK_NULL_HANDLE;
    vkAllocateCommandBuffers(device_, &allocate, &command);
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(command, &begin);
    return command;
}

void VulkanBackend::end_once(VkCommandBuffer command) {
    vkEndCommandBuffer(command);
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &command;
    vkQueueSubmit(queue_, 1, &submit, VK_NULL_HANDLE);
    // Blocks until the upload is finished. That is what allows the command buffer to be freed on
    // the next line and the caller to free its staging buffer straight afterwards.
    vkQueueWaitIdle(queue_);
    vkFreeCommandBuffers(device_, command_pool_, 1, &command);
}

// Records a layout change for a colour image with one level and one layer, which covers the
// textures and the swapchain images. Work in src_stage finishes, with its src_access writes made
// available, before dst_stage begins its dst_access.
void VulkanBackend::barrier(VkCommandBuffer command, VkImage image, VkImageLayout from, VkImageLayout to,
                            VkAccessFlags src_access, VkAccessFlags dst_access,
                            VkPipelineStageFlags src_stage, VkPipelineStageFlags dst_stage) {
    VkImageMemoryBarrier b{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    b.oldLayout = from;
    b.newLayout = to;
    b.srcAccessMask = src_access;
    b.dstAccessMask = dst_access;
    // Ignored on both sides because the image stays with the same queue family.
    b.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.image = image;
    b.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdPipelineBarrier(command, src_stage, dst_stage, 0, 0, nullptr, 0, nullptr, 1, &b);
}

// Makes the image, its memory, view and descriptor set, then uploads the pixels through a staging
// buffer and waits for the copy. The input is width * height * 4 bytes of tightly packed RGBA, or
// null for a blank picture. Returns null on failure; otherwise the caller gives the pointer back
// through destroy_texture.
void *VulkanBackend::create_texture(const std::uint8_t *rgba, std::uint32_t width, std::uint32_t height) {
    // Vulkan doesn't allow images with a zero side, so an empty picture becomes one pixel wide or
    // high.
    width = std::max(width, 1u);
    height = std::max(height, 1u);
    auto texture = std::make_unique<VulkanTexture>();
    VkImageCreateInfo image{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    image.imageType = VK_IMAGE_TYPE_2D;
    image.format = VK_FORMAT_R8G8B8A8_UNORM;
    image.extent = {width, height, 1};
    image.mipLevels = 1;
    image.arrayLayers = 1;
    image.samples = VK_SAMPLE_COUNT_1_BIT;
    image.tiling = VK_IMAGE_TILING_OPTIMAL;
    image.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    image.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    image.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (vkCreateImage(device_, &image, nullptr, &texture->image) != VK_SUCCESS)
        return nullptr;
    VkMemoryRequirements needs{};
    vkGetImageMemoryRequirements(device_, texture->image, &needs);
    // Device-local memory is preferred because it is quickest to sample from. Failing that, any
    // type the image allows will do.
    auto type = memory_type(needs.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    if (!type)
        type = memory_type(needs.memoryTypeBits, 0);
    VkMemoryAllocateInfo allocate{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    allocate.allocationSize = needs.size;
    allocate.memoryTypeIndex = type.value_or(0);
    if (!type || vkAllocateMemory(device_, &allocate, nullptr, &texture->memory) != VK_SUCCESS) {
        // The unique_ptr alone would delete only the struct and leak the Vulkan handles. Releasing
        // it into destroy_texture frees both, and that method skips the handles that are still
        // null. The failures below do the same.
        destroy_texture(texture.release());
        return nullptr;
    }
    vkBindImageMemory(device_, texture->image, texture->memory, 0);
    VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    view.image = texture->image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = VK_FORMAT_R8G8B8A8_UNORM;
    view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    VkDescriptorSetAllocateInfo set{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    set.descriptorPool = pool_;
    set.descriptorSetCount = 1;
    set.pSetLayouts = &set_layout_;
    if (vkCreateImageView(device_, &view, nullptr, &texture->view) != VK_SUCCESS ||
        vkAllocateDescriptorSets(device_, &set, &texture->set) != VK_SUCCESS) {
        destroy_texture(texture.release());
        return nullptr;
    }
    // The layout named here is the one the image will have when it is drawn, not the one it has
    // now. The second barrier below brings it there.
    VkDescriptorImageInfo described{sampler_, texture->view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = texture->set;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &described;
    vkUpdateDescriptorSets(device_, 1, &write, 0, nullptr);

    Buffer staging;
    // Widened to 64 bits before multiplying: 32768 by 32768 pixels at 4 bytes is 2^32, which would
    // wrap to 0 in 32 bits.
    VkDeviceSize bytes = VkDeviceSize{width} * height * 4;
    if (!make_buffer(staging, bytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT)) {
        destroy_texture(texture.release());
        return nullptr;
    }
    if (rgba != nullptr)
        std::memcpy(staging.mapped, rgba, static_cast<std::size_t>(bytes));
    else
        std::memset(staging.mapped, 0, static_cast<std::size_t>(bytes));
    VkCommandBuffer command = begin_once();
    // The image has no contents worth keeping and no earlier work to wait for, hence the undefined
    // layout, empty source access and top-of-pipe stage.
    barrier(command, texture->image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
            VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    // Left at zero, the row length and image height mean that the rows in the buffer are tightly
    // packed, which matches the single memcpy above.
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {width, height, 1};
    vkCmdCopyBufferToImage(command, staging.buffer, texture->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                           &region);
    // Makes the copied pixels visible to the fragment shader and moves the image to the layout its
    // descriptor promises.
    barrier(command, texture->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
            VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT,
            VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    end_once(command);
    free_buffer(staging);
    return texture.release();
}

// Takes back a pointer from create_texture and deletes it; null is ignored. Each part is checked
// by itself, so a texture that was only partly built can be passed too. The view goes before its
// image, and the image before its memory.
void VulkanBackend::destroy_texture(void *id) {
    auto *texture = static_cast<VulkanTexture *>(id);
    if (texture == nullptr)
        return;
    // Textures are let go only after the frames that drew them; one frame is in flight at most.
    vkWaitForFences(device_, 1, &fence_, VK_TRUE, kNoTimeout);
    if (texture->set != VK_NULL_HANDLE)
        vkFreeDescriptorSets(device_, pool_, 1, &texture->set);
    if (texture->view != VK_NULL_HANDLE)
        vkDestroyImageView(device_, texture->view, nullptr);
    if (texture->image != VK_NULL_HANDLE)
        vkDestroyImage(device_, texture->image, nullptr);
    if (texture->memory != VK_NULL_HANDLE)
        vkFreeMemory(device_, texture->memory, nullptr);
    delete texture;
}

// Uploads the toolkit's font atlas as a new texture in place of any earlier one. Call it again
// whenever the atlas has been rebuilt.
void VulkanBackend::refresh_fonts() {
    ImGuiIO &io = ImGui::GetIO();
    unsigned char *pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // The old texture is freed before the new one is made, so font_ is overwritten directly
    // afterwards, with null if the upload failed.
    if (font_ != nullptr)
        destroy_texture(font_);
    font_ = static_cast<VulkanTexture *>(
        create_texture(pixels, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
    // Draw commands for text carry this id, so it has to be updated with every new font texture;
    // the old pointer is already freed.
    io.Fonts->SetTexID(font_);
}

// Copies all lists into the two shared buffers and records their draw calls. It must be called
// inside the render pass, with a display size above zero because it divides by it. If there are no
// vertices or a buffer can't be made, nothing is recorded and the frame shows just the clear
// colour.
void VulkanBackend::draw_lists(VkCommandBuffer command, ImDrawData *draw_data) {
    std::size_t vertex_bytes = static_cast<std::size_t>(draw_data->TotalVtxCount) * sizeof(ImDrawVert);
    std::size_t index_bytes = static_cast<std::size_t>(draw_data->TotalIdxCount) * sizeof(ImDrawIdx);
    if (vertex_bytes == 0 || !grow(vertices_, vertex_bytes, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT) ||
        !grow(indices_, index_bytes, VK_BUFFER_USAGE_INDEX_BUFFER_BIT))
        return;
    auto *vertex_out = static_cast<ImDrawVert *>(vertices_.mapped);
    auto *index_out = static_cast<ImDrawIdx *>(indices_.mapped);
    // The lists are packed one after another in this order. The drawing loop below walks them in
    // the same order to work out where each begins.
    for (int n = 0; n < draw_data->CmdListsCount; ++n) {
        const ImDrawList *list = draw_data->CmdLists[n];
        std::memcpy(vertex_out, list->VtxBuffer.Data, list->VtxBuffer.Size * sizeof(ImDrawVert));
        std::memcpy(index_out, list->IdxBuffer.Data, list->IdxBuffer.Size * sizeof(ImDrawIdx));
        vertex_out += list->VtxBuffer.Size;
        index_out += list->IdxBuffer.Size;
    }

    // The display size is in points and the framebuffer in pixels: 800 points at a scale of 2 are
    // 1600 pixels.
    float fb_width = draw_data->DisplaySize.x * draw_data->FramebufferScale.x;
    float fb_height = draw_data->DisplaySize.y * draw_data->FramebufferScale.y;
    vkCmdBindPipeline(command, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_);
    VkDeviceSize offset = 0;
    vkCmdBindVertexBuffers(command, 0, 1, &vertices_.buffer, &offset);
    // The toolkit can be built with 16-bit or 32-bit indices, so the type follows the size of
    // ImDrawIdx.
    vkCmdBindIndexBuffer(command, indices_.buffer, 0,
                         sizeof(ImDrawIdx) == 2 ? VK_INDEX_TYPE_UINT16 : VK_INDEX_TYPE_UINT32);
    VkViewport viewport{0, 0, fb_width, fb_height, 0, 1};
    vkCmdSetViewport(command, 0, 1, &viewport);
    // Points to clip space: x from DisplayPos to DisplayPos + DisplaySize becomes -1 to 1, y downwards.
    float transform[4] = {2.0f / draw_data->DisplaySize.x, 2.0f / draw_data->DisplaySize.y,
                          -1.0f - draw_data->DisplayPos.x * (2.0f / draw_data->DisplaySize.x),
                          -1.0f - draw_data->DisplayPos.y * (2.0f / draw_data->DisplaySize.y)};
    // For a DisplayPos.x of 100 and a DisplaySize.x of 800, the scale is 0.0025 and the offset
    // -1.25. The left edge 100 gives 0.25 - 1.25 = -1 and the right edge 900 gives 2.25 - 1.25 =
    // 1.
    vkCmdPushConstants(command, pipeline_layout_, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof transform, transform);

    ImVec2 origin = draw_data->DisplayPos;
    ImVec2 scale = draw_data->FramebufferScale;
    std::uint32_t vertex_base = 0, index_base = 0;
    VkDescriptorSet bound = VK_NULL_HANDLE;
    for (int n = 0; n < draw_data->CmdListsCount; ++n) {
        const ImDrawList *list = draw_data->CmdLists[n];
        for (const ImDrawCmd &cmd : list->CmdBuffer) {
            // A command with a callback has no triangles of its own. The callback is run in its
            // place, except for the toolkit's reset marker, which is a special value and not a
            // function that can be called.
            if (cmd.UserCallback != nullptr) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(list, &cmd);
                continue;
            }
            // The clip rectangle is in the same points as DisplayPos, so it is shifted and scaled
            // to pixels: 150 with an origin of 100 and a scale of 2 becomes 100. Limiting it to
            // the framebuffer matters, since Vulkan forbids negative scissor offsets.
            float x0 = std::max((cmd.ClipRect.x - origin.x) * scale.x, 0.0f);
            float y0 = std::max((cmd.ClipRect.y - origin.y) * scale.y, 0.0f);
            float x1 = std::min((cmd.ClipRect.z - origin.x) * scale.x, fb_width);
            float y1 = std::min((cmd.ClipRect.w - origin.y) * scale.y, fb_height);
            // An empty rectangle would draw nothing, and its negative width or height couldn't be
            // converted to the unsigned extent below.
            if (x1 <= x0 || y1 <= y0)
                continue;
            auto *texture = static_cast<VulkanTexture *>(cmd.GetTexID());
            // A command without a texture falls back to the font picture. If that is missing too,
            // the command is skipped, as there is no set to bind.
            if (texture == nullptr)
                texture = font_;
            if (texture == nullptr)
                continue;
            // Neighbouring commands often share a texture, so the set is bound only when it
            // changes.
            if (texture->set != bound) {
                vkCmdBindDescriptorSets(command, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline_layout_, 0, 1,
                                        &texture->set, 0, nullptr);
                bound = texture->set;
            }
            VkRect2D scissor{{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0)},
                             {static_cast<std::uint32_t>(x1 - x0), static_cast<std::uint32_t>(y1 - y0)}};
            vkCmdSetScissor(command, 0, 1, &scissor);
            // The toolkit's offsets count from the start of their own list, so the list's place in
            // the shared buffers is added. After a first list of 400 vertices and 600 indices, the
            // second draws from index 600 with 400 added to each index value.
            vkCmdDrawIndexed(command, cmd.ElemCount, 1, index_base + cmd.IdxOffset,
                             static_cast<std::int32_t>(vertex_base + cmd.VtxOffset), 0);
        }
        // Advanced once per list, after all its commands, and by the full buffer sizes, to stay in
        // step with the copy loop above.
        vertex_base += static_cast<std::uint32_t>(list->VtxBuffer.Size);
        index_base += static_cast<std::uint32_t>(list->IdxBuffer.Size);
    }
}

// Draws one frame and presents it. draw_data may be null, which gives a black window. If picture
// isn't null, the frame is also copied into it, at the price of waiting for the GPU. On an early
// return picture is left as it was, so the caller can't take a call as proof of a new picture.
void VulkanBackend::render(ImDrawData *draw_data, WindowPicture *picture) {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    // A minimised window can have a framebuffer of size zero, for which no swapchain can be made,
    // so the frame is skipped.
    if (width <= 0 || height <= 0)
        return;
    if (swapchain_stale_ || extent_.width != static_cast<std::uint32_t>(width) ||
        extent_.height != static_cast<std::uint32_t>(height)) {
        // Framebuffers, views and images of the old swapchain may still be in use by the last
        // frame, so the device has to be idle before they are destroyed.
        vkDeviceWaitIdle(device_);
        destroy_swapchain();
        if (!make_swapchain())
            return;
    }
    // Waits for the previous frame to finish. From here on command_ and the shared buffers may be
    // reused.
    vkWaitForFences(device_, 1, &fence_, VK_TRUE, kNoTimeout);
    std::uint32_t index = 0;
    VkResult acquired =
        vkAcquireNextImageKHR(device_, swapchain_, kNoTimeout, acquired_, VK_NULL_HANDLE, &index);
    // No image was acquired, so there is nothing to draw into; the next call rebuilds the
    // swapchain. A suboptimal result is different: it does deliver an image, so that frame goes
    // on.
    if (acquired == VK_ERROR_OUT_OF_DATE_KHR) {
        swapchain_stale_ = true;
        return;
    }
    if (acquired != VK_SUCCESS && acquired != VK_SUBOPTIMAL_KHR)
        return;
    // Reset only after the early returns above. A frame skipped there submits nothing that could
    // signal the fence, and the next wait would hang.
    vkResetFences(device_, 1, &fence_);

    vkResetCommandBuffer(command_, 0);
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(command_, &begin);
    VkClearValue clear{};
    clear.color = {{0.0f, 0.0f, 0.0f, 1.0f}};
    VkRenderPassBeginInfo pass{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    pass.renderPass = render_pass_;
    pass.framebuffer = framebuffers_[index];
    pass.renderArea.extent = extent_;
    pass.clearValueCount = 1;
    pass.pClearValues = &clear;
    vkCmdBeginRenderPass(command_, &pass, VK_SUBPASS_CONTENTS_INLINE);
    // The pass itself is recorded even with nothing to draw, since it clears the image and brings
    // it to the layout needed for presenting.
    if (draw_data != nullptr && draw_data->DisplaySize.x > 0 && draw_data->DisplaySize.y > 0)
        draw_lists(command_, draw_data);
    vkCmdEndRenderPass(command_);

    VkDeviceSize picture_bytes = VkDeviceSize{extent_.width} * extent_.height * 4;
    // If the buffer can't be made, the frame is still drawn and presented, just without filling
    // the picture.
    bool reading = picture != nullptr && grow(readback_, picture_bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT);
    if (reading) {
        VkImage image = images_[index];
        // Waits for the colour writes to finish and moves the image from the layout the render
        // pass left it in to one that can be copied from.
        barrier(command_, image, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
        VkBufferImageCopy region{};
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageExtent = {extent_.width, extent_.height, 1};
        vkCmdCopyImageToBuffer(command_, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback_.buffer, 1,
                               &region);
        // Puts the image back into the present layout; the present call below expects it whether
        // or not there was a read-back.
        barrier(command_, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                VK_ACCESS_TRANSFER_READ_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    }
    vkEndCommandBuffer(command_);

    // The submit may start before the image is free and waits only when it reaches colour output.
    // This must match the source stage of the render pass dependency.
    VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &acquired_;
    submit.pWaitDstStageMask = &wait_stage;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &command_;
    submit.signalSemaphoreCount = 1;
    submit.pSignalSemaphores = &rendered_;
    if (vkQueueSubmit(queue_, 1, &submit, fence_) != VK_SUCCESS)
        return;
    if (reading) {
        // The copy runs on the GPU, so the mapped buffer holds the frame only once the fence is
        // signalled. The fence stays signalled, so the wait in the next render() returns at once.
        vkWaitForFences(device_, 1, &fence_, VK_TRUE, kNoTimeout);
        read_back(index, *picture);
    }
    VkPresentInfoKHR present{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &rendered_;
    present.swapchainCount = 1;
    present.pSwapchains = &swapchain_;
    present.pImageIndices = &index;
    VkResult shown = vkQueuePresentKHR(queue_, &present);
    // This frame is already dealt with, so the rebuild is left to the next call.
    if (shown == VK_ERROR_OUT_OF_DATE_KHR || shown == VK_SUBOPTIMAL_KHR)
        swapchain_stale_ = true;
}

// The swapchain's rows are top-down in BGRA: swizzled to RGBA, made opaque, never flipped.
void VulkanBackend::read_back(std::uint32_t, WindowPicture &picture) {
    // The size comes from extent_, the same value that sized the copy, so it can't differ from
    // what is in the buffer. readback_ itself may be larger because grow() adds room.
    picture.width = extent_.width;
    picture.height = extent_.height;
    std::size_t bytes = static_cast<std::size_t>(extent_.width) * extent_.height * 4;
    picture.rgba.resize(bytes);
    const auto *source = static_cast<const std::uint8_t *>(readback_.mapped);
    for (std::size_t i = 0; i < bytes; i += 4) {
        // Source bytes 10, 20, 30 are blue, green and red and come out as 30, 20, 10. The alpha
        // byte isn't read, because blending may have left any value there.
        picture.rgba[i] = source[i + 2];
        picture.rgba[i + 1] = source[i + 1];
        picture.rgba[i + 2] = source[i];
        picture.rgba[i + 3] = 255;
    }
}

// Frees what make_swapchain builds, except the render pass, and empties the lists so that it can
// run again. The GPU must be idle first. Framebuffers go before the views they refer to, and the
// views before the swapchain that owns the images.
void VulkanBackend::destroy_swapchain() {
    for (VkFramebuffer framebuffer : framebuffers_)
        vkDestroyFramebuffer(device_, framebuffer, nullptr);
    for (VkImageView view : views_)
        vkDestroyImageView(device_, view, nullptr);
    framebuffers_.clear();
    views_.clear();
    images_.clear();
    if (swapchain_ != VK_NULL_HANDLE)
        vkDestroySwapchainKHR(device_, swapchain_, nullptr);
    swapchain_ = VK_NULL_HANDLE;
}

// Frees everything in roughly the reverse order of creation, skipping handles that start() never
// got to. Most handles aren't reset to null, so it must run only once, from the destructor.
void VulkanBackend::destroy_all() {
    if (device_ != VK_NULL_HANDLE) {
        vkDeviceWaitIdle(device_);
        // The font texture has to go while fence_, pool_ and the device still exist, because
        // destroy_texture uses all three. Textures made for other callers aren't tracked here and
        // must be given back before this point.
        if (font_ != nullptr) {
            destroy_texture(font_);
            font_ = nullptr;
            // The toolkit may already have been shut down, in which case there is no atlas to
            // update. Otherwise the id is cleared so that it doesn't point to the deleted texture.
            if (ImGui::GetCurrentContext() != nullptr)
                ImGui::GetIO().Fonts->SetTexID(nullptr);
        }
        free_buffer(vertices_);
        free_buffer(indices_);
        free_buffer(readback_);
        if (fence_ != VK_NULL_HANDLE)
            vkDestroyFence(device_, fence_, nullptr);
        if (acquired_ != VK_NULL_HANDLE)
            vkDestroySemaphore(device_, acquired_, nullptr);
        if (rendered_ != VK_NULL_HANDLE)
            vkDestroySemaphore(device_, rendered_, nullptr);
        if (command_pool_ != VK_NULL_HANDLE)
            vkDestroyCommandPool(device_, command_pool_, nullptr);
        if (pipeline_ != VK_NULL_HANDLE)
            vkDestroyPipeline(device_, pipeline_, nullptr);
        if (pipeline_layout_ != VK_NULL_HANDLE)
            vkDestroyPipelineLayout(device_, pipeline_layout_, nullptr);
        if (sampler_ != VK_NULL_HANDLE)
            vkDestroySampler(device_, sampler_, nullptr);
        if (pool_ != VK_NULL_HANDLE)
            vkDestroyDescriptorPool(device_, pool_, nullptr);
        if (set_layout_ != VK_NULL_HANDLE)
            vkDestroyDescriptorSetLayout(device_, set_layout_, nullptr);
        destroy_swapchain();
        if (render_pass_ != VK_NULL_HANDLE)
            vkDestroyRenderPass(device_, render_pass_, nullptr);
        // Destroyed after all the objects made from it; the surface and instance follow because
        // they don't belong to the device.
        vkDestroyDevice(device_, nullptr);
    }
    // Outside the device check, because start() can fail after making the surface but before
    // making a device. The surface belongs to the instance and has to go first.
    if (surface_ != VK_NULL_HANDLE)
        vkDestroySurfaceKHR(instance_, surface_, nullptr);
    if (instance_ != VK_NULL_HANDLE)
        vkDestroyInstance(instance_, nullptr);
}

} // namespace

// Returns a backend that is ready to draw, or the error text of the step that failed. The window
// must have been created without an OpenGL context, as GLFW refuses a Vulkan surface otherwise.
std::expected<std::unique_ptr<Backend>, std::string> make_vulkan_backend(GLFWwindow *window) {
    auto backend = std::make_unique<VulkanBackend>(window);
    // On failure the error text is copied out first; then backend goes out of scope, and its
    // destructor frees whatever start() had made.
    if (auto started = backend->start(); !started)
        return std::unexpected(started.error());
    return backend;
}

} // namespace kolvane
