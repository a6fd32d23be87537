# `make content`: rebuild the shipped levels from the committed plan (photos in ../shared/photos).
# Preview sheets for review land in build/previews/.
.PHONY: content
content: deps configure
	cmake --build $(BUILD) --target levelmaker -j$(JOBS)
	./$(BUILD)/levelmaker batch levelmaker/plan.json
